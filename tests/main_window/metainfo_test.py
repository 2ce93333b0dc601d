"""What the metainfo tells a software centre beyond what AppStream validates:
its keywords are the desktop entry's, the program is run with the keyboard or
a pointing device and needs neither alone, it provides the program it
installs, rated for all ages, and its one release is the version and day the
project and its package name.

Usage: metainfo_test.py METAINFO DESKTOP_ENTRY PROGRAM_NAME VERSION RELEASE_DATE
"""
import configparser
import sys
import xml.etree.ElementTree as ElementTree

metainfo, desktop_entry, program, version, release_date = sys.argv[1:6]
component = ElementTree.parse(metainfo).getroot()
entry = configparser.ConfigParser(interpolation=None)
entry.optionxform = str
entry.read(desktop_entry, encoding="utf-8")


def texts(path):
    return sorted(element.text for element in component.findall(path))


# what is checked | what the metainfo says | what it must say
cases = [
    ("keywords", texts("keywords/keyword"),
     sorted(filter(None, entry["Desktop Entry"]["Keywords"].split(";")))),
    ("controls supported", texts("supports/control"), ["keyboard", "pointing"]),
    ("controls required or recommended", texts("requires/control") + texts("recommends/control"), []),
    ("binaries provided", texts("provides/binary"), [program]),
    ("content rating", [rating.get("type") for rating in component.findall("content_rating")], ["oars-1.1"]),
    # an empty OARS rating says there is nothing to rate
    ("content rated", [attribute.get("id") for attribute in component.findall("content_rating/content_attribute")],
     []),
    ("releases", [(release.get("version"), release.get("date")) for release in component.findall("releases/release")],
     [(version, release_date)]),
]
failures = 0
for what, found, wanted in cases:
    if found == wanted:
        print(f"ok   {what}: {found}")
    else:
        print(f"FAIL {what}: {found}, where {wanted} was expected")
        failures += 1
sys.exit(1 if failures else 0)
