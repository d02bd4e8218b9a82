"""The names of languages and countries, sorted for binary search."""

import output
import sources


def table(name, file):
    rows = [(key, code) for code, keys in sources.data_rows(file) for key in keys.split(", ")]
    assert len(dict(rows)) == len(rows), f"{file} gives a name twice"
    return output.array("NameRow", name, (f'{{"{key}", "{code}"}}' for key, code in sorted(rows)))


output.write(
    "data/language_names.txt and data/country_names.txt",
    table("kLanguageNames", "language_names.txt"),
    table("kCountryNames", "country_names.txt"),
)
