"""No layer includes a header of a layer above it, in the order of src/CMakeLists.txt."""

import re
import sys
from pathlib import Path

src = Path(sys.argv[1])
layers = re.search(r"zuv_add_folders\((.*?)\)", (src / "CMakeLists.txt").read_text(), re.S)[1].split()
problems = []
for height, layer in enumerate(layers):
    above = tuple(f"{name}/" for name in layers[height + 1:])
    for file in filter(Path.is_file, (src / layer).rglob("*")):
        includes = re.findall(r'#include "(.*?)"', file.read_text())
        problems += [f"{file} includes {header}" for header in includes if header.startswith(above)]
sys.exit("\n".join(problems) or 0)
