#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/notify_event.h"
#include "hom/itemanims/hom_minigame_itemanim.h"

// What the probe item-animation kinds did and how they answer, shared by every probe of the
// process (the factory's creators take the mini-game alone). Each call a probe receives is one
// line "<key> <request>" in calls; a request answering a bool answers true when its line is in
// answersTrue. ResetProbeItemAnims empties it.
struct ProbeItemAnimBoard {
  std::vector<std::string> calls;
  std::set<std::string> answersTrue;
  // Keys whose probes set their finished flag in Setup.
  std::set<std::string> finishInSetup;
  // Keys whose probes want the item list, with how many items each takes from its front.
  std::map<std::string, size_t> takesItems;
  // Keys whose probes have item events: each ask answers the next of their two events.
  std::set<std::string> withEvents;
  // Keys whose probes refuse CanCancelItems.
  std::set<std::string> keepsItems;
};

ProbeItemAnimBoard& ProbeItemAnims();
void ResetProbeItemAnims();

// A kind that records every request into the board and answers as the board scripts it.
class ProbeItemAnim : public hom::HOMMinigameItemAnim {
 public:
  ProbeItemAnim(hom::HOMMinigameBase* minigame, std::string key);

  void Setup() override;
  void Clear() override { Note("clear"); }
  bool IsBusy() override { return Answer("busy"); }
  bool IsItemBusy(hom::HOMItem* item, int mode) override;
  void FinishAll() override { Note("finish"); }
  void Update(float dt) override;
  void Render(const Vec2& origin, float scale) override;
  void RenderOver(const Vec2& origin, float scale) override;
  void RenderDebug(const Vec2& origin, float scale) override;
  bool ShowItem(hom::HOMItem* item, int value, int extra) override;
  bool HideItem(hom::HOMItem* item, int value, int extra) override;
  bool ShowItemAt(hom::HOMItem* item, const Vec2* position) override;
  bool HideItemAt(hom::HOMItem* item, const Vec2* position) override;
  bool MoveItem(hom::HOMItem* item, Vec2 target, hom::HOMItem* other, hom::HOMLayoutWaypoint* waypoint) override;
  bool NotifyItem(hom::HOMItem* item, int value) override;
  bool OnItemWrong(hom::HOMItem* item, int value) override;
  bool SwapItems(hom::HOMItem* item1, hom::HOMItem* item2, int a, int b, const hom::HOMLayoutWaypoint* waypoint1,
                 const hom::HOMLayoutWaypoint* waypoint2, const Vec2& offset1, const Vec2& offset2, int c,
                 int d) override;
  bool MoveItemPair(hom::HOMItem* item1, hom::HOMItem* item2, int a, int b, const Vec2& target1,
                    const Vec2& target2, int c, int d) override;
  bool SetItemImage(hom::HOMItem* item, const std::string& image, int a, int b) override;
  bool SetItemImageEx(hom::HOMItem* item, const std::string& image, bool switchOff, int a, int b) override;
  bool RotateItem(hom::HOMItem* item, float fromAngle, float toAngle, const Vec2& pivot, bool flag,
                  int value) override;
  bool LinkItems(hom::HOMItem* item1, hom::HOMItem* item2) override;
  bool UnlinkItems(hom::HOMItem* item1, hom::HOMItem* item2) override;
  bool PairCommand(const std::string& command, const std::string& name1, const std::string& name2, bool flag1,
                   bool flag2, int a, int b) override;
  bool ItemCommand(const std::string& command, const std::string& name, bool flag, int value) override;
  bool ExtendedRequest(hom::HOMItem* item1, hom::HOMItem* item2, int a, int b, int c, int d, int e) override;
  bool Command(const std::string& command, int value, void* data) override;
  void CancelItem(hom::HOMItem* item, bool flag) override;
  void ReleaseItem(hom::HOMItem* item, bool flag) override;
  bool WantsItemList() override;
  void SetItemList(std::vector<hom::HOMItem*>& items) override;
  bool CanCancelItems() override;
  void SetMatchEffects(uint8_t on) override;
  void SetAnimateMoves(uint8_t on) override;
  void SetGameFlag(uint8_t on) override;
  num::NotifyEvent<hom::HOMItem>* GetItemEvent(int kind) override;

  const std::string& GetKey() const { return key_; }
  num::NotifyEvent<hom::HOMItem>* GetEvent(int which) { return &events_[which]; }

 private:
  void Note(const std::string& request);
  bool Answer(const std::string& request);

  std::string key_;
  num::NotifyEvent<hom::HOMItem> events_[2];
  int eventAsks_ = 0;
};

// Registers a probe kind under the key (up to eight keys at a time).
void RegisterProbeItemAnim(const std::string& key);
