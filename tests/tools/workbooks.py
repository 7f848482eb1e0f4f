"""The other side of the workbook tests: workbooks.py make FOLDER, or workbooks.py print FILE."""
import re
import sys
import zipfile
from pathlib import Path

import openpyxl

SHEET = "xl/worksheets/sheet1.xml"


def altered(source, target, part, change):
    with zipfile.ZipFile(source) as old, zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as new:
        for name in old.namelist():
            new.writestr(name, change(old.read(name).decode()) if name == part else old.read(name))


def make(folder):
    book = openpyxl.Workbook()
    book.active.append(["a <&> 界", 1.5, True])
    book.active["A2"], book.active["T2"], book.active["C4"] = 7, "kept", "sparse"
    book.create_sheet("second")["B1"] = "other"
    mixed = folder / "mixed.xlsx"
    book.save(mixed)

    book = openpyxl.Workbook()
    for _ in range(1500):
        book.active.append(["N1"])
    book.save(folder / "full.xlsx")

    altered(mixed, folder / "sheetless.xlsx", "xl/workbook.xml", lambda xml: re.sub("<sheet [^>]*>", "", xml))
    for name, change in {
        "cut": lambda xml: xml[:len(xml) // 2],
        "row": lambda xml: xml.replace('<row r="4"', '<row r="99999999999"'),
        "column": lambda xml: xml.replace('r="C4"', 'r="ZZZZZZZZZZZZZZZ4"'),
        "string": lambda xml: xml.replace("<v>0</v>", "<v>999</v>"),
        "number": lambda xml: xml.replace("<v>1.5</v>", "<v>nan</v>"),
        "bomb": lambda xml: xml + " " * 70_000_000,
        "sparse": lambda xml: xml.replace("</sheetData>", '<row><c r="XFD1"/></row>' * 5000 + "</sheetData>"),
    }.items():
        altered(mixed, folder / f"bad-{name}.xlsx", SHEET, change)
    (folder / "bad-zip.xlsx").write_bytes(mixed.read_bytes()[:2000])


if sys.argv[1] == "make":
    make(Path(sys.argv[2]))
else:
    for sheet in openpyxl.load_workbook(sys.argv[2]):
        for row in sheet.iter_rows(values_only=True):
            print(sheet.title, [value for value in row if value is not None])
