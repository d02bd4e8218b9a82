"""Writes zuv/result_names.h, which names every result code of zuv/result.h.

Run as: result_names.py RESULT_H OUTPUT_H
"""

import re
import sys
from pathlib import Path

source, target = Path(sys.argv[1]), Path(sys.argv[2])
codes = re.findall(r"^\s*(kResult\w+)\s*=\s*(\d+)", source.read_text("utf-8"), re.MULTILINE)
assert codes, f"{source} names no result codes"

cases = "".join(f'    case {value}u: return "{name}";\n' for name, value in codes)
target.parent.mkdir(parents=True, exist_ok=True)
target.write_text(
    f"""/* Generated from zuv/result.h. The name of a result code, for messages. */
#ifndef ZUV_RESULT_NAMES_H
#define ZUV_RESULT_NAMES_H

/* "kResultFileNotOpened" for 11, or "an unknown result" for a code that zuv/result.h lacks. */
static inline const char* ZuvResultName(unsigned code) {{
  switch (code) {{
{cases}    default: return "an unknown result";
  }}
}}

#endif
""",
    "utf-8",
)
