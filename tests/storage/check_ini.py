#!/usr/bin/env python3
"""Reads Zubrel.sav with Python's own INI reader and checks every section and key."""
import configparser
import sys

R0 = (["SavedSettingsLanguage", "SavedZPN", "SavedPlayerName", "SavedPlayerPassword",
       "SavedPlayerEmail", "SavedPlayerXP", "SavedPlayerLevel", "SavedPlayerXPOver",
       "SavedPlayerDiffNext", "SavedDiceColorSystem", "SavedDiceColorOne"]
      + ["SavedDiceColorDot%02d" % i for i in range(1, 7)]
      + ["SavedDiceColor%02d" % i for i in range(1, 7)]
      + ["SavedSettingsLayoutLeftRight", "SavedGameCurrentID", "SavedNumberRusults1",
         "SavedNumberRusults4"])
RP = ["SavedID", "SavedName", "SavedPlayersOtherPassword", "SavedPlayersOtherEmail",
      "SavedOrder", "SavedPlayersOtherXP", "SavedPlayersOtherLevel", "SavedPlayersXPOver",
      "SavedPlayersDiffNext"]
RECORD = (["ID", "GameType", "PlayerZPN", "Name", "Result", "Year", "Month", "Day", "Hour",
           "Minute", "Second"] + ["_%d" % i for i in range(68)])


def main(path):
    ini = configparser.ConfigParser(interpolation=None)
    ini.optionxform = str  # keys keep their case
    with open(path, encoding="utf-8") as f:
        ini.read_file(f)
    value = lambda s, k: ini[s][k].strip('"')
    problems = []

    def need(section, keys):
        if section not in ini:
            problems.append("missing section " + section)
            return
        for k in keys:
            if k not in ini[section]:
                problems.append("missing key %s.%s" % (section, k))

    need("R0", R0)
    for i in range(8):
        need("RP%d" % i, RP)
    for t in (1, 4):
        for pos in range(int(value("R0", "SavedNumberRusults%d" % t))):
            need("R%d%d" % (t, pos), RECORD)
    for s in ini.sections():
        for k in ini[s]:
            if "Password" in k and value(s, k) != "":
                problems.append("password written in %s.%s" % (s, k))
    if value("R10", "Name") != "Ana" or value("R410", "Result") != "490":
        problems.append("stored games read back wrong")
    print("\n".join(problems) if problems else "ok: %d sections" % len(ini.sections()))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
