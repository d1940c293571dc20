#!/usr/bin/python3
"""Writes every game asset into resources/ (run with Debian's /usr/bin/python3).

The output is reproducible: no timestamps in any file, fixed seeds, sorted
iteration. Usage: generate.py [--out DIR] [--icons-out DIR] [--icons-only] [--contact-sheet PNG] [--skip-sounds]

The program's menu icons go to their own folder (installed with the program,
not among the game's resources).
"""
import argparse
import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from orchard import (buttons, fonts, fruitproject, hud, icons, images, menu, particles,  # noqa: E402
                     popups, sounds, texts)
from orchard.build import ProjectFile  # noqa: E402
from orchard.output import Output  # noqa: E402


def project_files():
    # The main menu's first screen draws from Scenes2 alone, so a cold start decodes and uploads
    # only that small sheet; the game screens and every popup (opened by a tap) share Scenes1.
    s1 = ProjectFile("Scenes/Scenes1.xml", "Scenes/Scenes1.png", "Scenes/Scenes1.plist", "s1_", "xml")
    for make in (hud.scenenormal, hud.scenetime, hud.scenetime_bar1, hud.scene_popup, hud.popup_word,
                 hud.layer_paint, popups.popup_pause, popups.popup_over, popups.popup_result,
                 popups.select_dia, menu.popup_stamina, menu.popup_draw1, menu.popup_buy, menu.popup_newgift,
                 menu.popup_help, menu.popup_award, menu.arma_card):
        make(s1)
    s2 = ProjectFile("Scenes/Scenes2.xml", "Scenes/Scenes2.png", "Scenes/Scenes2.plist", "s2_", "xml")
    for make in (menu.scene_main, lambda pf: menu.bouncing_box(pf, "arma_draw", "draw", 0),
                 lambda pf: menu.bouncing_box(pf, "arma_gift", "gift", 4), hud.scene_cover):
        make(s2)
    f = ProjectFile("Scenes/fruit.ExportJson", "Scenes/fruit0.png", "Scenes/fruit0.plist", "f_", "json")
    fruitproject.build(f)
    return [s1, s2, f]


def write_projects(out, pfs):
    for pf in pfs:
        sheet = pf.sheet.pack()
        out.png(pf.sheet_png, sheet)
        out.text(pf.sheet_plist, pf.sheet.frame_list(os.path.basename(pf.sheet_png)))
        out.text(pf.project_path, pf.encode())


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.join(os.path.dirname(HERE), "resources"))
    ap.add_argument("--contact-sheet", default=None)
    ap.add_argument("--skip-sounds", action="store_true")
    ap.add_argument("--icons-out", default=os.path.join(os.path.dirname(HERE), "hosts", "desktop", "install", "icons"))
    ap.add_argument("--icons-only", action="store_true")
    args = ap.parse_args()
    icon_out = Output(args.icons_out)
    icons.write(icon_out)
    print("generate: wrote %d icons to %s" % (icon_out.count, args.icons_out))
    if args.icons_only:
        return
    if os.path.isdir(args.out):
        for entry in sorted(os.listdir(args.out)):
            if args.skip_sounds and entry == "music":
                continue              # keep the sounds made by an earlier full run
            path = os.path.join(args.out, entry)
            shutil.rmtree(path) if os.path.isdir(path) else os.remove(path)
    out = Output(args.out)
    pfs = project_files()
    write_projects(out, pfs)
    images.write(out)
    buttons.write(out)
    fonts.write(out)
    particles.write(out)
    texts.write(out)
    if not args.skip_sounds:
        sounds.write(out)
    if args.contact_sheet:
        from orchard import contact
        contact.write(args.contact_sheet, args.out, pfs)
    print("generate: wrote %d files to %s" % (out.count, args.out))


if __name__ == "__main__":
    main()
