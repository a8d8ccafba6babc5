#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hom/data/hom_data.h"

namespace hom {

// A data table that also keeps its records in file order, those whose name an earlier record
// already holds included: lookups by name find the first of a name, while the later ones live
// on, owned by the table, in the file order alone. A table that must not list a repeated name
// drops the entry before appending it. Main thread only, like every data table.
template <typename Derived, typename Info>
class FileOrderedTable : public HOMDataTable<Derived, Info> {
 public:
  const std::vector<const Info*>& InFileOrder() const { return inFileOrder_; }

  void LoadData() override {
    ClearFileOrder();
    HOMDataTable<Derived, Info>::LoadData();
  }

 protected:
  using HOMDataTable<Derived, Info>::HOMDataTable;

  // For tables with their own LoadData: empties the file order before the file is walked again.
  void ClearFileOrder() {
    inFileOrder_.clear();
    repeated_.clear();
  }

  // Puts the record at the end of the file order; the first record of a name is also found by
  // it. A record without a name is kept in the file order alone.
  void Append(const std::string& name, std::unique_ptr<Info> record) {
    inFileOrder_.push_back(record.get());
    if (name.empty() || this->HasEntry(name)) {
      repeated_.push_back(std::move(record));
    } else {
      this->AddRecord(name, std::move(record));
    }
  }

 private:
  std::vector<const Info*> inFileOrder_;
  std::vector<std::unique_ptr<Info>> repeated_;
};

}  // namespace hom
