#include "hom/journal/hom_journal_page_flip.h"

namespace hom {

HOMJournalPageFlip::Factory& HOMJournalPageFlip::GetFactory() {
  static Factory factory;
  return factory;
}

}  // namespace hom
