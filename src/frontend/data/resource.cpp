/*
 * Loads resources and finds strings and id lists in their pools. An Index runs the Has tests once,
 * so that the getters can later read without bounds of their own.
 */
#include "frontend/data/resource.h"

#include <algorithm>

#include "utilities/folding.h"

namespace zuv {

bool CLanguageData_base::Load(SharedBytes image) {
  image_ = std::move(image);
  ByteReader in(image_.span());
  Index(in);
  // Unload loads an empty image; testing loaded() keeps a failure there from calling it again.
  if (!in.ok() && loaded()) Unload();
  return loaded();
}

// Without a terminator rfind gives npos, and adding 1 makes the end 0, so no string is granted.
Pool::Pool(ByteSpan image, size_t base) : bytes_(image.subspan(std::min(base, image.size()))) {
  // Whatever starts before the last terminator ends inside the pool.
  stringsEnd_ = AsText(bytes_).rfind('\0') + 1;
}

bool Pool::HasIdList(uint64_t offset) {
  const size_t parity = offset % sizeof(PhonemeId);
  std::optional<size_t>& end = idListsEnd_[parity];
  if (!end) {
    const Table<PhonemeId> ids(bytes_.subspan(std::min(parity, bytes_.size())));
    size_t count = ids.size();
    while (count > 0 && ids[count - 1] != 0) --count;
    end = count * sizeof(PhonemeId);
  }
  // Offset 5 is id 2 of the odd table, and 5 < 2 * count exactly when 2 < count.
  return offset < *end;
}

Table<PhonemeId> Pool::IdList(size_t offset) const {
  const Table<PhonemeId> rest(bytes_.subspan(offset));
  size_t count = 0;
  while (rest[count] != 0) ++count;
  return rest.slice(0, count);
}

ByteReader Pool::At(uint64_t offset) const {
  ByteReader in(bytes_);
  in.seek(offset);
  return in;
}

int CompareWords(std::string_view a, std::string_view b, bool caseSensitive) {
  return caseSensitive ? a.compare(b) : CompareFolded(a, b);
}

}  // namespace zuv
