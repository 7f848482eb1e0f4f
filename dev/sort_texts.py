#!/usr/bin/env python3
"""Rewrites the text table sorted, one row a line, so that it merges cleanly.

Rows may be appended anywhere in the file, with or without commas. Of two rows with one key the later wins.
"""
import json
from pathlib import Path

TABLE = Path(__file__).resolve().parent.parent / "assets/Data/LanguageString.json"

lines = [line.strip().rstrip(",") for line in TABLE.read_text().splitlines()]
rows = {row["Key"]: row for row in (json.loads(line) for line in lines if line not in ("", "[", "]"))}
TABLE.write_text("[\n" + ",\n".join(json.dumps(rows[key], ensure_ascii=False) for key in sorted(rows)) + "\n]\n")
