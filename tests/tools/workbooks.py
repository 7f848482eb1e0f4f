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


def with_cell(xml, cell):
    return xml.replace("</sheetData>", f"<row>{cell}</row></sheetData>")


def make_shared(source, target):
    """As spreadsheet programs store texts: in a list of their own, some of them in runs."""
    link = '<Relationship Id="s" Type="relationships/sharedStrings" Target="strings.xml"/></Relationships>'
    linked = target.with_suffix(".tmp")
    altered(source, linked, "xl/_rels/workbook.xml.rels", lambda xml: xml.replace("</Relationships>", link))
    altered(linked, target, SHEET, lambda xml: with_cell(xml, '<c t="s"><v>1</v></c><c t="s"><v>0</v></c>'))
    with zipfile.ZipFile(target, "a") as package:
        package.writestr("xl/strings.xml", '<x:sst xmlns:x="x"><x:si><x:t>plain</x:t></x:si>'
                         "<x:si><x:r><x:t>two </x:t></x:r><x:r><x:t>runs</x:t></x:r></x:si></x:sst>")


def make_many_strings(source, target):
    """Millions of empty shared strings, which unpack to little text and much memory."""
    link = '<Relationship Id="s" Type="relationships/sharedStrings" Target="strings.xml"/></Relationships>'
    altered(source, target, "xl/_rels/workbook.xml.rels", lambda xml: xml.replace("</Relationships>", link))
    with zipfile.ZipFile(target, "a", zipfile.ZIP_DEFLATED) as package:
        package.writestr("xl/strings.xml", "<sst>" + "<si/>" * 6_000_000 + "</sst>")


def make(folder):
    book = openpyxl.Workbook()
    book.active.append(["a <&> 界", 1.5, True])
    book.active["A2"], book.active["T2"], book.active["C4"] = 7, "kept", "sparse"
    book.create_sheet("second")["B1"] = "other"
    mixed = folder / "mixed.xlsx"
    book.save(mixed)
    make_shared(mixed, folder / "shared.xlsx")

    book = openpyxl.Workbook()
    for _ in range(1500):
        book.active.append(["N1"])
    book.save(folder / "full.xlsx")

    altered(mixed, folder / "sheetless.xlsx", "xl/workbook.xml", lambda xml: re.sub("<sheet [^>]*>", "", xml))
    for name, change in {
        "cut": lambda xml: xml[:len(xml) // 2],
        "row": lambda xml: xml.replace('<row r="4"', '<row r="99999999999"'),
        "column": lambda xml: xml.replace('r="C4"', 'r="ZZZZZZZZZZZZZZZ4"'),
        "string": lambda xml: with_cell(xml, '<c t="s"><v>999</v></c>'),
        "number": lambda xml: xml.replace("<v>1.5</v>", "<v>nan</v>"),
        "bomb": lambda xml: xml + " " * 70_000_000,
        "sparse": lambda xml: xml.replace("</sheetData>", '<row><c r="XFD1"/></row>' * 5000 + "</sheetData>"),
        "cells": lambda xml: xml.replace("</sheetData>", ("<row>" + "<c/>" * 10_000 + "</row>") * 600 + "</sheetData>"),
    }.items():
        altered(mixed, folder / f"bad-{name}.xlsx", SHEET, change)
    make_many_strings(mixed, folder / "bad-strings.xlsx")
    (folder / "bad-zip.xlsx").write_bytes(mixed.read_bytes()[:2000])


if sys.argv[1] == "make":
    make(Path(sys.argv[2]))
else:
    for sheet in openpyxl.load_workbook(sys.argv[2]):
        for row in sheet.iter_rows(values_only=True):
            print(sheet.title, [value for value in row if value not in (None, "")])
