#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "minigames/tabletop/table_base.h"
#include "minigames/tabletop/table_tile.h"

// What the probe tiles did, one line each ("face <name>", "left <name>", "bottom <name>",
// "after <name>", "update <name>"), and how many of them are alive.
struct TableProbeJournal {
  std::vector<std::string> calls;
  int liveTiles = 0;
};

// A tile that journals its drawing steps and its life; its face is still drawn as a plain
// tile's, so a recording renderer sees it when the tile has an image.
class ProbeTableTile : public TableTile {
 public:
  ProbeTableTile(const std::string& name, int value, TableProbeJournal* journal)
      : TableTile(name, value), journal_(journal) {
    ++journal_->liveTiles;
  }
  ~ProbeTableTile() override { --journal_->liveTiles; }
  void Update(float dt) override {
    journal_->calls.push_back("update " + GetName());
    TableTile::Update(dt);
  }
  void AfterDraw() override { journal_->calls.push_back("after " + GetName()); }
  void DrawFace() override {
    journal_->calls.push_back("face " + GetName());
    TableTile::DrawFace();
  }
  void DrawLeftEdge() override { journal_->calls.push_back("left " + GetName()); }
  void DrawBottomEdge() override { journal_->calls.push_back("bottom " + GetName()); }

 private:
  TableProbeJournal* journal_;
};

// A board whose tiles are probe tiles of any name but "none" (for which it makes nothing),
// 0.2 × 0.2 of the screen unless the test sets another size (a cell is 0.1 × 0.1).
class ProbeTableBoard : public TableBase {
 public:
  explicit ProbeTableBoard(TableProbeJournal* journal) : journal_(journal) { SetTileSize(Vec2(0.2f, 0.2f)); }

  std::unique_ptr<TableTile> CreateTile(const std::string& name, int value) override {
    if (name == "none") return nullptr;
    return std::make_unique<ProbeTableTile>(name, value, journal_);
  }

  // A new tile placed on the board, which then owns it; null (the tile deleted) when refused.
  TableTile* Put(const std::string& name, int layer, int col, int row, int value = 0) {
    std::unique_ptr<TableTile> tile = CreateTile(name, value);
    if (!tile || !PlaceTile(tile.get(), layer, col, row)) return nullptr;
    return tile.release();
  }

 private:
  TableProbeJournal* journal_;
};
