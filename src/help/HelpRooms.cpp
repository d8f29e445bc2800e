#include "help/HelpRooms.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/Rooms.h"
#include "core/shell/Text.h"
#include "core/shell/Widget.h"
#include "help/HelpLayout.h"
#include "help/HelpRows.h"
#include "help/HelpWrap.h"

namespace zubrel {
namespace {

using namespace help;

struct Words {
    const char* en;
    const char* sl;
};

constexpr Words kMainText{
    "Zubrel combines chance and strategy. Its aim is the highest total score, reached by "
    "filling the score table. Two actions repeat until every field is filled: rolling the "
    "dice and scoring the table.",
    "Zubrel združuje srečo in strategijo. Cilj igre je čim višji "
    "skupni rezultat, ki ga dosežeš z zapolnitvijo tabele. Dve dejanji se "
    "ponavljata, dokler ni zapolnjeno vsako polje: vrtenje kock in vpis v tabelo."};
// The keyboard beside the touch screen: the key, then what it does.
constexpr Words kKeysTitle{"Keyboard", "Tipkovnica"};
constexpr int kKeyRows = 8;
constexpr Words kKeys[kKeyRows][2] = {
    {{"Space, Enter", "Preslednica, Enter"}, {"roll the dice", "vrzi kocke"}},
    {{"1 to 5", "1 do 5"}, {"lock or unlock a die", "zakleni ali odkleni kocko"}},
    {{"Arrows, Enter", "Puščice, Enter"}, {"choose a field, enter it", "izberi polje, vpiši"}},
    {{"Backspace, Ctrl+Z", "Vračalka, Ctrl+Z"}, {"undo the entry", "razveljavi vpis"}},
    {{"N, Shift+N", "N, Shift+N"}, {"new game, other type", "nova igra, druga vrsta"}},
    {{"H", "H"}, {"hint: the best play now", "namig: najboljša poteza"}},
    {{"Escape", "Escape"}, {"back, close a dialog", "nazaj, zapri okno"}},
    {{"F11", "F11"}, {"full screen", "celozaslonski način"}}};
constexpr Words kRDText[3] = {
    {"Roll the dice with the roll button.", "Kocke vržeš z gumbom za met."},
    {"Each entry has three rolls. The entry must be made at the latest after the third "
     "roll.",
     "Za vsak vpis imaš tri mete. Vpis moraš opraviti najkasneje po tretjem "
     "metu."},
    {"After each roll choose the dice to keep and the dice to roll again: touch a die to "
     "lock it, touch it again to unlock it.",
     "Po vsakem metu izbereš kocke, ki jih obdržiš, in kocke, ki jih "
     "vržeš znova: dotik kocko zaklene, ponoven dotik jo odklene."}};
constexpr Words kSTText{
    "After a roll, tap a field of the table to record the score of the dice in it. The rules "
    "of the columns fix the order of the entries, the rules of the rows fix the score. The "
    "table has three sections:",
    "Po metu se dotakni polja v tabeli in vanj se vpiše rezultat kock. Pravila "
    "stolpcev določajo vrstni red vpisov, pravila vrstic pa rezultat. Tabela ima "
    "tri dele:"};
constexpr Words kSTNotes[3] = {
    {"Ones to Sixes suit several dice with the same number of spots.",
     "Enke do šestke so za več kock z enakim številom pik."},
    {"Maximum and Minimum suit a very high or a very low total.",
     "Maksimum in minimum sta za zelo visok ali zelo nizek seštevek."},
    {"Tris to Zubrel suit special combinations.", "Tris do zubrel so za posebne kombinacije."}};
constexpr int kSTNoteRow[3] = {0, 7, 10};
constexpr Words kColumnNames[4] = {
    {"Down", "Dol"}, {"Optional", "Poljubno"}, {"Up", "Gor"}, {"Mark", "Napoved"}};
constexpr Words kColumnRules[4] = {
    {"Filled from top to bottom only.", "Vpisuješ samo od zgoraj navzdol."},
    {"Filled in any order.", "Vpisuješ v poljubnem vrstnem redu."},
    {"Filled from bottom to top only.", "Vpisuješ samo od spodaj navzgor."},
    {"The row must be announced after the first roll and entered in the same turn.",
     "Vrstico moraš napovedati po prvem metu in jo vpisati v isti potezi."}};

// What the best play offers: the hint, the look back at a game and the duel.
constexpr Words kBPHeads[3] = {{"Hint", "Namig"}, {"Review", "Pregled"}, {"Duel", "Dvoboj"}};
constexpr Words kBPTexts[3] = {
    {"Hint (H) under the dice shows the best play of the moment: the dice to keep outlined in "
     "green, or the field to enter or announce ringed, with the expected final total of that "
     "choice and of the next best. A game in which you saw a hint stays on this device: it is "
     "not sent to the service's lists.",
     "Namig (H) pod kockami pokaže najboljšo potezo trenutka: zeleno obrobljene kocke, ki jih "
     "obdržiš, ali obkroženo polje za vpis ali napoved, s pričakovanim končnim rezultatom te "
     "izbire in naslednje najboljše. Igra, v kateri pogledaš namig, ostane na tej napravi: ne "
     "gre na lestvice strežnika."},
    {"Review (R) on the save-game screen shows the three choices of the game just played "
     "that cost the most points, what was best instead, and your total against best play.",
     "Pregled (R) na zaslonu za shranjevanje pokaže tri izbire pravkar odigrane igre, ki so "
     "stale največ točk, kaj bi bilo najbolje, in tvoj rezultat ob najboljši igri."},
    {"Duel in the menu (or D) is a game against the computer: choose the game type and its "
     "strength, Greedy, Good or Best. You take turns, an entry each, each on a table of your "
     "own; beside the dice stand both totals. The computer's rolls, holds and entries are "
     "shown one by one; a tap, Space or Enter finishes its turn at once. A duel is not kept "
     "in the results and never sent.",
     "Dvoboj v meniju (ali D) je igra proti računalniku: izberi vrsto igre in njegovo moč, "
     "Požrešen, Dober ali Najboljši. Izmenjujeta se, vsak z enim vpisom, vsak v svoji tabeli; "
     "ob kockah stojita oba rezultata. Računalnikovi meti, zaklenjene kocke in vpisi se "
     "pokažejo drug za drugim; dotik, preslednica ali Enter takoj konča njegovo potezo. "
     "Dvoboj ne gre med rezultate in se ne pošlje."}};
constexpr Words kBPKeys[3][2] = {
    {{"H", "H"}, {"hint: the best play now", "namig: najboljša poteza"}},
    {{"R", "R"}, {"review, on the save-game screen", "pregled, na zaslonu za shranjevanje"}},
    {{"D", "D"}, {"duel against the computer", "dvoboj z računalnikom"}}};

// Under the three paragraphs: a roll with three dice held.
constexpr Words kRDHeld{"A roll with three dice held:", "Met s tremi zaklenjenimi kockami:"};
constexpr Words kRDHeldNote{"Two rolls are left: the two free dice roll again, the held ones stay.",
                            "Ostaneta še dva meta: prosti kocki se vržeta znova, zaklenjene "
                            "ostanejo."};
constexpr int kRDHeldFaces[5] = {5, 5, 5, 2, 6};
// Under the links: a roll and where a tap put it.
constexpr Words kSTExample{"After a roll of 5 5 5 2 6, a tap on Fives in the Up column enters 15:",
                           "Po metu 5 5 5 2 6 dotik petic v stolpcu Gor vpiše 15:"};
// The order in which each column takes its entries, top to bottom; "!" is the announced row.
constexpr const char* kColumnOrder[4][6] = {{"1", "2", "3", "4", "5", "6"},
                                            {"3", "1", "5", "2", "6", "4"},
                                            {"6", "5", "4", "3", "2", "1"},
                                            {"", "", "!", "", "", ""}};
constexpr Words kTRDTable{"In the table, entered into the Optional column:",
                          "V tabeli, vpisano v stolpec Poljubno:"};
// What each row's worked example scores: the number it ends with.
constexpr const char* kRowScores[kHelpRows] = {"4",  "4",  "12", "12", "15", "24", "93",  "26", "7",
                                               "51", "25", "35", "49", "56", "80", "255", "393"};

constexpr const char* kRowImages[kHelpRows] = {
    "HelpTRImage01", "HelpTRImage02", "HelpTRImage03", "HelpTRImage04", "HelpTRImage05",
    "HelpTRImage06", "HelpTRImage07", "HelpTRImage08", "HelpTRImage09", "HelpTRImage10",
    "HelpTRImage11", "HelpTRImage12", "HelpTRImage13", "HelpTRImage14", "HelpTRImage15",
    "HelpTRImage16", "HelpTRImage17"};
constexpr const char* kRowTexts[kHelpRows] = {
    "HelpTRText01", "HelpTRText02", "HelpTRText03", "HelpTRText04", "HelpTRText05", "HelpTRText06",
    "HelpTRText07", "HelpTRText08", "HelpTRText09", "HelpTRText10", "HelpTRText11", "HelpTRText12",
    "HelpTRText13", "HelpTRText14", "HelpTRText15", "HelpTRText16", "HelpTRText17"};

TextStyle style(Font f, Color c, bool vcenter = false) {
    TextStyle s;
    s.font = f;
    s.color = c;
    s.vcenter = vcenter;
    return s;
}

class Page {
  public:
    Page(App& app, Engine& e) : app_(app), e_(e) {}

    Widget& add(const WidgetSpec& spec) { return e_.add(std::make_unique<Widget>(app_, spec)); }
    // The felt and the header every screen wears.
    void frame(const char* back, std::function<void()> leave, std::function<std::string()> title) {
        add(kBackground);
        add(kHeaderBar);
        add(header::back(back, kDepthItem)).tap = std::move(leave);
        Widget& t = add(kTitle);
        t.text = std::move(title);
        header::styleTitle(t);
    }
    void frame(const char* back, const char* room, Words title) {
        App& app = app_;
        const std::string target = room;
        frame(
            back, [&app, target] { app.engine.gotoRoom(target); },
            [&app, title] { return std::string(tr(app, title.en, title.sl)); });
    }
    // A paragraph in the current language, wrapped to its width on the lines down to the
    // screen's foot.
    Widget& paragraph(const char* name, float x, float y, float w,
                      std::function<std::string()> source, Font font = Font::Help) {
        Widget& p = add({name, "", x, y, w, 40, kDepthItem});
        p.text = std::move(source);
        p.style = style(font, kWhite);
        p.style.maxWidth = w;
        p.style.maxLines =
            std::max(1, static_cast<int>((kScreenH - y) / app_.pf.canvas.lineHeight(font)));
        return p;
    }
    Widget& paragraph(const char* name, float x, float y, float w, Words words,
                      Font font = Font::Help) {
        App& app = app_;
        return paragraph(
            name, x, y, w, [&app, words] { return std::string(tr(app, words.en, words.sl)); },
            font);
    }
    void link(const char* name, float y, Words words, const char* room) {
        Widget& l = add({name, "", kTextX, y, kTextW, kLinkH, kDepthItem});
        App& app = app_;
        l.text = [&app, words] { return std::string(tr(app, words.en, words.sl)); };
        l.style = style(Font::Title, kCyan, true);
        l.textY = kLinkH / 2;
        const std::string target = room;
        l.tap = [&app, target] { app.engine.gotoRoom(target); };
    }
    void picture(const char* name, const std::string& sprite, int frame, float x, float y,
                 float scale = 1) {
        Widget& w = add({name, "", x, y, -1, -1, kDepthItem});
        w.sprite = sprite;
        w.frame = static_cast<float>(frame);
        w.xscale = w.yscale = scale;
    }
    // A row of the table as it stands once scored: the column heads over four fields, the
    // row's picture on their left, value in the field of column into and the rest open.
    void scoredRow(float y, int row, int into, const char* value) {
        const bool sum = row == 6 || row == 9 || row == 15 || row == 16;
        picture("HelpRowPicture", "spr_HelpTableRows", row, kRowPictureX, y);
        for (int c = 0; c < 4; ++c) {
            const float x = kRowCellX0 + kRowCellDx * static_cast<float>(c);
            picture("HelpRowHead", "spr_HelpTableColumns", c, x - 20, y + kRowHeadDy);
            Widget& cell = add(
                {"HelpRowCell", "spr_ButtonMainTable00", x, y, kRowCellW, kRowCellH, kDepthItem});
            cell.index = c;
            cell.frame = sum ? 3 : c == into ? 2 : 1;
            if (c != into) continue;
            const std::string v = value;
            cell.text = [v] { return v; };
            cell.style = style(Font::Table, {40, 52, 86}, true);
            cell.style.align = HAlign::Center;
            cell.textX = kRowCellW / 2;
            cell.textY = kRowCellH / 2;
        }
    }

  private:
    App& app_;
    Engine& e_;
};

void buildMain(App& app, Engine& e) {
    Page p(app, e);
    p.frame(
        "ToolbarHelpMainCancel", [&app] { helpMainLeave(app); },
        [&app] { return std::string(tr(app, "Help", "Pomoč")); });
    p.paragraph("HelpMainText", kTextX, kMainTextY, kTextW, kMainText);
    p.picture("HelpMainPicture", "spr_HelpDiceRow", 0, 60, 320);
    p.link("HelpMainRollingDice", kMainLink1Y, {"- Rolling dice", "- Vrtenje kocke"},
           rooms::helpRollingDice);
    p.link("HelpMainScoringTable", kMainLink2Y, {"- Scoring the table", "- Vpis v tabelo"},
           rooms::helpScoringTable);
    p.link("HelpMainBestPlay", kMainLink3Y,
           {"- Best play and the duel", "- Najboljša igra in dvoboj"}, rooms::helpBestPlay);

    Widget& title = p.add({"HelpMainKeysTitle", "", kTextX, kKeysTitleY, kTextW, 50, kDepthItem});
    title.text = [&app] { return std::string(tr(app, kKeysTitle.en, kKeysTitle.sl)); };
    title.style = style(Font::Title, kWhite, true);
    const char* keyNames[kKeyRows] = {"HelpMainKey1", "HelpMainKey2", "HelpMainKey3",
                                      "HelpMainKey4", "HelpMainKey5", "HelpMainKey6",
                                      "HelpMainKey7", "HelpMainKey8"};
    const char* doNames[kKeyRows] = {"HelpMainKeyDoes1", "HelpMainKeyDoes2", "HelpMainKeyDoes3",
                                     "HelpMainKeyDoes4", "HelpMainKeyDoes5", "HelpMainKeyDoes6",
                                     "HelpMainKeyDoes7", "HelpMainKeyDoes8"};
    for (int i = 0; i < kKeyRows; ++i) {
        const float y = kKeysY0 + kKeysDy * static_cast<float>(i);
        p.paragraph(keyNames[i], kTextX, y, kKeysDoesX - kTextX - 10, kKeys[i][0]).style.color =
            kCyan;
        p.paragraph(doNames[i], kKeysDoesX, y, kTextX + kTextW - kKeysDoesX, kKeys[i][1]);
    }
}

void buildBestPlay(App& app, Engine& e) {
    Page p(app, e);
    p.frame("ToolbarHelpBPBack", rooms::helpMain, {"Help - best play", "Pomoč - najboljša igra"});
    const char* heads[3] = {"HelpBPHead1", "HelpBPHead2", "HelpBPHead3"};
    const char* texts[3] = {"HelpBPText1", "HelpBPText2", "HelpBPText3"};
    for (int i = 0; i < 3; ++i) {
        p.paragraph(heads[i], kTextX, kBPHeadY[i], kTextW, kBPHeads[i], Font::Title).style.color =
            kCyan;
        p.paragraph(texts[i], kTextX, kBPHeadY[i] + kBPTextDy, kTextW, kBPTexts[i]);
    }
    const char* keyNames[3] = {"HelpBPKey1", "HelpBPKey2", "HelpBPKey3"};
    const char* doNames[3] = {"HelpBPKeyDoes1", "HelpBPKeyDoes2", "HelpBPKeyDoes3"};
    for (int i = 0; i < 3; ++i) {
        const float y = kBPKeysY0 + kBPKeysDy * static_cast<float>(i);
        p.paragraph(keyNames[i], kTextX, y, 120, kBPKeys[i][0]).style.color = kCyan;
        p.paragraph(doNames[i], kTextX + 130, y, kTextW - 130, kBPKeys[i][1]);
    }
}

void buildRollingDice(App& app, Engine& e) {
    Page p(app, e);
    p.frame("ToolbarHelpRDBack", rooms::helpMain, {"Help - rolling dice", "Pomoč - met kocke"});
    const char* names[3] = {"HelpRDText1", "HelpRDText2", "HelpRDText3"};
    for (int i = 0; i < 3; ++i) p.paragraph(names[i], kTextX, kRDTextY[i], kTextW, kRDText[i]);
    // the roll button, three rolls of a turn, and a die free then locked
    p.picture("HelpRDPictureRoll", "spr_ButtonRoll_1", 0, 280, kRDPictureY[0]);
    p.picture("HelpRDPictureRolls", "spr_HelpRolls", 0, 110, kRDPictureY[1]);
    p.picture("HelpRDPictureFree", "spr_DiceRoll_C005_3_S", 0, 200, kRDPictureY[2]);
    p.picture("HelpRDPictureArrow", "spr_HelpArrow", 0, 330, kRDPictureY[2] + 38);
    p.picture("HelpRDPictureLocked", "spr_DiceRoll_C005_DL", 2, 404, kRDPictureY[2]);

    p.paragraph("HelpRDHeldText", kTextX, kRDHeldTextY, kTextW, kRDHeld);
    for (int k = 0; k < 5; ++k) {
        const int face = kRDHeldFaces[k];
        const float x = kRDHeldX0 + kRDHeldDx * static_cast<float>(k);
        if (k < 3) {
            p.picture("HelpRDHeldDie", "spr_DiceRoll_C005_DL", face - 1, x, kRDHeldY, kRDHeldScale);
        } else {
            p.picture("HelpRDHeldDie", "spr_DiceRoll_C005_" + std::to_string(face) + "_S", 0, x,
                      kRDHeldY, kRDHeldScale);
        }
    }
    p.picture("HelpRDHeldRoll", "spr_ButtonRoll_2", 0, kTextX, kRDButtonY);
    p.paragraph("HelpRDHeldNote", kRDButtonNoteX, kRDButtonY + 8, kTextX + kTextW - kRDButtonNoteX,
                kRDHeldNote, Font::Small);
}

void buildScoringTable(App& app, Engine& e) {
    Page p(app, e);
    p.frame("ToolbarHelpSTBack", rooms::helpMain,
            {"Help - scoring the table", "Pomoč - vpis v tabelo"});
    p.paragraph("HelpSTText", kTextX, kSTTextY, kTextW, kSTText);
    const char* names[3] = {"HelpSTNote1", "HelpSTNote2", "HelpSTNote3"};
    const char* images[3] = {"HelpSTImage1", "HelpSTImage2", "HelpSTImage3"};
    for (int i = 0; i < 3; ++i) {
        const float y = kSTNoteY0 + kSTNoteDy * static_cast<float>(i);
        p.picture(images[i], "spr_HelpTableRows", kSTNoteRow[i], kTextX, y);
        p.paragraph(names[i], kSTNoteX, y + 4, kTextX + kTextW - kSTNoteX, kSTNotes[i],
                    Font::Small);
    }
    p.link("HelpSTColumns", kSTLink1Y, {"- Table columns", "- Stolpci tabele"},
           rooms::helpTableColumns);
    p.link("HelpSTRows", kSTLink2Y, {"- Table rows", "- Vrstice tabele"}, rooms::helpTableRows);

    p.paragraph("HelpSTExampleText", kTextX, kSTExampleTextY, kTextW, kSTExample, Font::Small);
    for (int k = 0; k < 5; ++k) {
        p.picture("HelpSTExampleDie", "spr_DiceRoll_C005_" + std::to_string(kRDHeldFaces[k]) + "_S",
                  0, kTextX + kSTDiceDx * static_cast<float>(k), kSTDiceY, kSTDiceScale);
    }
    p.scoredRow(kSTRowY, 4, 2, "15");
}

void buildTableColumns(App& app, Engine& e) {
    Page p(app, e);
    p.frame("ToolbarHelpTCBack", rooms::helpScoringTable,
            {"Help - table columns", "Pomoč - stolpci tabele"});
    const char* images[4] = {"HelpTCImage1", "HelpTCImage2", "HelpTCImage3", "HelpTCImage4"};
    const char* names[4] = {"HelpTCName1", "HelpTCName2", "HelpTCName3", "HelpTCName4"};
    const char* rules[4] = {"HelpTCText1", "HelpTCText2", "HelpTCText3", "HelpTCText4"};
    for (int c = 0; c < 4; ++c) {
        const float y = kTCY0 + kTCDy * static_cast<float>(c);
        p.picture(images[c], "spr_HelpTableColumns", c, kTextX, y);
        Widget& n = p.add({names[c], "", kTCTextX, y, kTextX + kTextW - kTCTextX, 54, kDepthItem});
        const Words name = kColumnNames[c];
        n.text = [&app, name] { return std::string(tr(app, name.en, name.sl)); };
        n.style = style(Font::Title, kWhite, true);
        n.textY = 27;
        p.paragraph(rules[c], kTextX, y + 80, kTCTextW, kColumnRules[c]);
        for (int k = 0; k < 6; ++k) {
            Widget& field =
                p.add({"HelpTCOrder", "spr_HelpOrderCell", kTCOrderX,
                       y + kTCOrderDy * static_cast<float>(k), kTCOrderW, kTCOrderH, kDepthItem});
            field.index = c * 6 + k;
            const std::string mark = kColumnOrder[c][k];
            field.text = [mark] { return mark; };
            field.style = style(Font::Small, {40, 52, 86}, true);
            field.style.align = HAlign::Center;
            field.textX = kTCOrderW / 2;
            field.textY = kTCOrderH / 2;
        }
    }
}

void buildTableRows(App& app, Engine& e) {
    Page p(app, e);
    p.frame("ToolbarHelpTRBack", rooms::helpScoringTable,
            {"Help - table rows", "Pomoč - vrstice tabele"});
    for (int n = 1; n <= kHelpRows; ++n) {
        const float y = kTRY0 + kTRDy * static_cast<float>(n - 1);
        auto choose = [&app, n] {
            app.shell.HelpTRDNumber = n;
            app.engine.gotoRoom(rooms::helpRowDetails);
        };
        Widget& image =
            p.add({kRowImages[n - 1], "spr_HelpTableRows", kTRImageX, y, 60, 60, kDepthItem});
        image.frame = static_cast<float>(n - 1);
        image.tap = choose;
        Widget& text = p.add({kRowTexts[n - 1], "", kTRTextX, y, kTRTextW, 60, kDepthItem});
        text.text = [&app, n] { return helpRowName(app, n); };
        text.style = style(Font::Title, kCyan, true);
        text.textY = 30;
        text.tap = choose;
    }
}

void buildRowDetails(App& app, Engine& e) {
    Page p(app, e);
    const int n = app.shell.HelpTRDNumber;
    p.frame(
        "ToolbarHelpTRDBack", [&app] { app.engine.gotoRoom(rooms::helpTableRows); },
        [&app, n] { return helpRowTitle(app, n); });
    p.picture("HelpTRDImage", "spr_HelpTableRows", n - 1, kTextX, kTRDImageY);
    Widget& name = p.add({"HelpTRDName", "", kTRDNameX, kTRDImageY, 560, 60, kDepthItem});
    name.text = [&app, n] { return helpRowName(app, n); };
    name.style = style(Font::Title, kWhite, true);
    name.textY = 30;

    Widget& box = p.add({"HelpTRDBox", "spr_HelpBox", kTextX - kTRDBoxPad, kTRDBoxY,
                         kTextW + 2 * kTRDBoxPad, kTRDBoxH, kDepthBox});
    box.yscale = helpRowBoxScale(n);
    box.height = kTRDBoxH * box.yscale;
    p.paragraph("HelpTRDText", kTextX, kTRDBoxY + kTRDBoxPad, kTextW,
                [&app, n] { return helpRowExplanation(app, n); });

    const float labelY = helpRowExampleY(n);
    Widget& label = p.add({"HelpTRDExampleLabel", "", kTextX, labelY, kTextW, 40, kDepthItem});
    label.text = [&app] { return std::string(tr(app, "Example:", "Primer:")); };
    label.style = style(Font::Title, kWhite);
    Widget& line =
        p.add({"HelpTRDExample", "", kTextX, labelY + kTRDLineDy, kTextW, 40, kDepthItem});
    line.text = [n] { return helpRowExample(n); };
    line.style = style(Font::Table, kWhite);
    p.picture("HelpTRDExampleImage", "spr_HelpTableRowsExample", n - 1, kTextX,
              labelY + kTRDLineDy + kTRDPictureDy);

    p.paragraph("HelpTRDTableText", kTextX, kTRDTableTextY, kTextW, kTRDTable, Font::Small);
    p.scoredRow(kTRDRowY, n - 1, 1, kRowScores[n - 1]);
}

}  // namespace

void helpMainLeave(App& app) {
    if (app.shell.HelpIzWellcome == 1) {
        app.engine.gotoRoom(rooms::welcome);
    } else {
        app.game.GameStart = 0;
        app.engine.gotoRoom(rooms::game);
    }
}

void registerHelpRooms(App& app) {
    const struct {
        const char* room;
        void (*build)(App&, Engine&);
    } pages[] = {{rooms::helpMain, buildMain},
                 {rooms::helpRollingDice, buildRollingDice},
                 {rooms::helpScoringTable, buildScoringTable},
                 {rooms::helpTableColumns, buildTableColumns},
                 {rooms::helpTableRows, buildTableRows},
                 {rooms::helpRowDetails, buildRowDetails},
                 {rooms::helpBestPlay, buildBestPlay}};
    for (const auto& r : pages) {
        const std::string room = r.room;
        auto build = r.build;
        app.engine.registerRoom(room, [&app, room, build](Engine& e) {
            app.shell.RoomName = room;
            build(app, e);
        });
    }
}

}  // namespace zubrel
