"""The library exports what its headers declare, and each header stands alone in C11 and C++."""

import re
import subprocess
import sys
from pathlib import Path

# The source headers, those that the build generates, and the library.
*includes, library = [Path(argument) for argument in sys.argv[1:]]
headers = sorted(header for include in includes for header in include.glob("zuv/*.h"))
include_flags = [f"-I{include}" for include in includes]
problems = []

for compiler in (["cc", "-xc", "-std=c11"], ["c++", "-xc++", "-std=c++11"]):
    for header in headers:
        flags = ["-Wall", "-Wextra", "-Wpedantic", "-Werror", "-fsyntax-only", *include_flags, "-"]
        source = f'#include "{header}"\nint something;\n'
        if subprocess.run(compiler + flags, input=source, text=True).returncode:
            problems.append(f"{header.name} does not compile with {compiler[0]}")

expanded = subprocess.check_output(["c++", "-xc++", "-E", "-P", *include_flags, "-"], text=True,
                                   input="".join(f'#include "{header}"\n' for header in headers))
declared = set(re.findall(r'\(visibility\("default"\)\)\)[^;(\[{]*?(\w+)\s*[(\[;]', expanded))

exported = set()
for line in subprocess.check_output(["nm", "-DC", "--defined-only", library], text=True).splitlines():
    _, kind, name = line.split(maxsplit=2)
    # The virtual table and type of a class that a host may derive from come with its header.
    implied = re.match(r"(vtable|typeinfo) (name )?for \w+(@|$)", name)
    if kind != "A" and not implied and not re.match(r"(\w+ (name )?for )?IEngine(::|@)", name):
        # A member of a class, such as zuv::CLexer::Process(...), is declared by its last name.
        exported.add(name.split("@")[0].split("(")[0].split("::")[-1])

problems += [f"{name} is declared but not exported" for name in sorted(declared - exported)]
problems += [f"{name} is exported but not declared" for name in sorted(exported - declared)]
sys.exit("\n".join(problems) or 0)
