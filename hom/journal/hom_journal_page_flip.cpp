/*
 * Builds the process's one flip factory on first use; a static initialiser registers its kinds
 * just once.
 */
#include "hom/journal/hom_journal_page_flip.h"

#include "hom/journal/hom_journal_book_flip.h"

namespace hom {

HOMJournalPageFlip::Factory& HOMJournalPageFlip::GetFactory() {
  static Factory factory;
  static const bool registered = (HOMJournalBookFlip::RegisterKinds(factory), true);
  (void)registered;
  return factory;
}

}  // namespace hom
