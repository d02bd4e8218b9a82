"""Writes zuv/result_names.h, which names every result code of zuv/result.h.

Run as: result_names.py RESULT_H OUTPUT_H

A code that begins a range ("kResultBadCompactPdfs = 400, /* to 408 */") names the rest of its range
by its offset from the first: 407 is "kResultBadCompactPdfs + 7".
"""

import re
import sys
from pathlib import Path

source, target = Path(sys.argv[1]), Path(sys.argv[2])
codes = re.findall(r"^\s*(kResult\w+)\s*=\s*(\d+),?[ \t]*(?:/\*\s*to\s+(\d+)\s*\*/)?",
                   source.read_text("utf-8"), re.MULTILINE)
assert codes, f"{source} names no result codes"

names = {}
for name, first, last in codes:
    first = int(first)
    assert first not in names, f"{name} and {names.get(first)} share {first}"
    names[first] = name
    for value in range(first + 1, int(last) + 1 if last else first + 1):
        assert value not in names, f"{name}'s range reaches {value}, which has a name"
        names[value] = f"{name} + {value - first}"

cases = "".join(f'    case {value}u: return "{name}";\n' for value, name in names.items())
target.parent.mkdir(parents=True, exist_ok=True)
target.write_text(
    f"""/* Generated from zuv/result.h. The name of a result code, for messages. */
#ifndef ZUV_RESULT_NAMES_H
#define ZUV_RESULT_NAMES_H

/* "kResultFileNotOpened" for 11, "kResultBadCompactPdfs + 7" for 407 within the range that 400
 * begins, or "an unknown result" for a code that zuv/result.h lacks. */
static inline const char* ZuvResultName(unsigned code) {{
  switch (code) {{
{cases}    default: return "an unknown result";
  }}
}}

#endif
""",
    "utf-8",
)
