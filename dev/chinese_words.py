#!/usr/bin/python3
"""Rewrites the list of Chinese words that labels keep whole when they wrap, from the words of both text tables.

Chinese does not space its words, so a label may break between any two characters; it breaks only between the words
that this list names. Run it after changing Chinese texts; with --check it changes nothing and fails when the list is
not the one that the texts give, which the tests do. A word missing from the list may be broken at the end of a line,
nothing worse.
"""
import json
import re
import sys
from pathlib import Path

import jieba

DATA = Path(__file__).resolve().parent.parent / "assets/Data"
HAN = re.compile(r"^[\u3400-\u9fff]{2,4}$")
# The game's own words, which the segmenter's dictionary lacks or would split.
GAME_WORDS = """充能 魔法球 护甲 護甲 体力 體力 泡泡 阴霾 陰霾 钱袋 錢袋 宝箱 寶箱 金币 金幣 钻石 鑽石 道具 关卡 關卡 连击
连消 連擊 珍珠 瀑布 珍珠瀑布 妈妈 媽媽 海胆 海膽 漩涡 漩渦 船锚 船錨 瞄准线 瞄準線 步数 步數 无限 無限 一整行 一整列
一大片 看准时机 看準時機""".split()


def rows(name):
    lines = (line.strip().rstrip(",") for line in (DATA / name).read_text().splitlines())
    return [json.loads(line) for line in lines if line not in ("", "[", "]")]


texts = [row[column] for row in rows("LanguageString.json") for column in ("SimpleChinese", "ComplexChinese")]
texts += [row["Chinese"] for row in rows("renyujuqing.json")]
jieba.setLogLevel(60)
for word in GAME_WORDS:
    jieba.add_word(word, freq=100000)
words = {word for text in texts for word in jieba.cut(text) if HAN.match(word)}
LIST = DATA / "ChineseWords.json"
made = "[\n" + ",\n".join(json.dumps(word, ensure_ascii=False) for word in sorted(words)) + "\n]\n"
if sys.argv[1:] == ["--check"]:
    kept = set(json.loads(LIST.read_text()))
    if kept != words or LIST.read_text() != made:
        sys.exit(f"{LIST.name} is not the list that the texts give: run dev/chinese_words.py "
                 f"(it lacks {' '.join(sorted(words - kept)) or 'nothing'}; it has no more use for "
                 f"{' '.join(sorted(kept - words)) or 'nothing'})")
elif sys.argv[1:]:
    sys.exit("usage: dev/chinese_words.py [--check]")
else:
    LIST.write_text(made)
