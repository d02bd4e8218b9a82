// The rules that a run's reader cannot see inside one run: letters split from digits, units after
// numbers, four-digit years, thousands separators; then the inline reading tags.
#pragma once

#include <string>
#include <string_view>

namespace zuv::chinese {

// Works on the marked text in place. 「1998年」 becomes a tagged year, 「5kg」 five and 千克.
void RewriteRuns(std::string& work);

// Replaces each pair of tags [Ph_#] [DG_#] [PN_#] ... [/..] by the reading of what it holds: a
// telephone number with 幺 for 1, digits one by one, or (a short [Ph_#] in a run) a cardinal. A tag
// without a partner after it stays as it is.
void ExpandTags(std::string& work);

// The unit rows: "ｋｍ" is 千米. Each gives the row's reading, or nothing at `at`.
std::string_view MeasureReading(std::string_view text, size_t at);
std::string_view MeasureMarkReading(std::string_view text, size_t at);
// The row of CNMeasure (1 to 19) or CNMeasureMark (1 to 7) that starts `text`; 0 for none.
int MeasureIndex(std::string_view text);
int MeasureMarkIndex(std::string_view text);

}  // namespace zuv::chinese
