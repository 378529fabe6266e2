/*
 * Orders tags through one ICU root collator shared by all comparisons, with plain string order
 * when none could be created.
 */
#include "foundation/collections/TaggedObject.h"

#include <memory>

#include <unicode/coll.h>
#include <unicode/unistr.h>

namespace TarsinExtra {
namespace {

const icu::Collator* RootCollator() {
  // Initialised once, on the first call, even when threads race for it. A failed creation is kept
  // as null and not tried again.
  static const std::unique_ptr<icu::Collator> collator = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> made(icu::Collator::createInstance(icu::Locale::getRoot(), status));
    return U_FAILURE(status) ? nullptr : std::move(made);
  }();
  return collator.get();
}

}  // namespace

int TaggedObject::CompareTo(const TaggedObject* obj) const {
  if (!obj) return 0;
  const icu::Collator* collator = RootCollator();
  if (!collator) return tag.compare(obj->tag) < 0 ? -1 : tag == obj->tag ? 0 : 1;
  UErrorCode status = U_ZERO_ERROR;
  const UCollationResult order =
      collator->compareUTF8(icu::StringPiece(tag.data(), static_cast<int32_t>(tag.size())),
                            icu::StringPiece(obj->tag.data(), static_cast<int32_t>(obj->tag.size())), status);
  // A comparison that fails counts as equal.
  if (U_FAILURE(status)) return 0;
  return order == UCOL_LESS ? -1 : order == UCOL_GREATER ? 1 : 0;
}

}  // namespace TarsinExtra
