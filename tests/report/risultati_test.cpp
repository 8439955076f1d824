// The results section of a report from each selection window after a run:
// the conditions table against the window's boxes, the grid and the legend
// against the window's own, cell by cell; all of them as the run rated its
// rows, whatever the boxes hold when the report is printed.
#include <functional>
#include <string>

#include "selection/fdatip.h"
#include "selection/fdatipec.h"
#include "selection/fdatipxx.h"
#include "selection/fdatipxxec.h"
#include "ui/linee.h"
#include "tests/report/supporto_stampa.h"

using namespace sel;
using rapporto::FormStampa;

namespace {

// Fixture over test::ConStampa. Its helpers capture what a window shows right after a run, so the
// report printed later can be compared with it even after CambiaCondizioni has changed the boxes.
// reg, Scrivi, Esci, Messaggi, Stampa, Dialogo, Tabelle and DimensioniTabelle are reached through
// the base.
class Risultati : public test::ConStampa {
 protected:
  // The window's grid as the report's table shows it: heading rows bold.
  static std::vector<QStringList> Griglia(const plat::Griglia& g) {
    std::vector<QStringList> t;
    // Reads every cell with TextMatrix, row by row. The result has Rows() lists of Cols() strings,
    // in the same order as the report's table.
    for (int r = 0; r < g.Rows(); ++r) {
      QStringList riga;
      for (int c = 0; c < g.Cols(); ++c) {
        const QString x = g.TextMatrix(r, c);
        // Rows 0 and 1 are the headings. Only their non-empty cells get the asterisks, so an empty
        // heading cell stays an empty string rather than becoming "**".
        riga << (r < 2 && !x.isEmpty() ? QLatin1Char('*') + x + QLatin1Char('*') : x);
      }
      t.push_back(riga);
    }
    return t;
  }
  // The window's legend: symbol in bold, description, the listening distance
  // and directivity after the sound pressure's description.
  static std::vector<QStringList> Legenda(const FinestraSelezione& f, const std::vector<int>& voci) {
    std::vector<QStringList> t;
    // Entries come in the order the caller gives, so that list fixes the report's row order and
    // may skip indexes.
    for (int e : voci) {
      QString des = f.lblLegDes(e)->Caption();
      // Only the sound-pressure row takes the distance and directivity, read from the boxes at
      // call time. The test calls this before CambiaCondizioni, so later edits must not reach the
      // printed legend. The appended text ends in two spaces.
      if (f.lblLegSim(e)->Caption() == QLatin1String("LP"))
        des += QStringLiteral(" Distance : ") + f.txtDistanza->Text() +
               QStringLiteral(" meter Directivity Factor : ") + f.cboDirezione->Text() + QStringLiteral("  ");
      t.push_back({QLatin1Char('*') + f.lblLegSim(e)->Caption() + QLatin1Char('*'), des});
    }
    return t;
  }
  // After the run, every condition the report states is changed as a user
  // would change it: typed into its box and left, another list item, another
  // tick, another share.  Each change is accepted (no message).
  void CambiaCondizioni(FinestraSelezione& f) {
    // Clears the recorded messages so the check at the end sees only what these changes raise.
    reg.Svuota();
    std::vector<std::pair<plat::TextBox*, QString>> caselle;
    // Single-air and mixed-air windows name their temperature boxes differently. A window of
    // neither kind makes the dynamic_cast to a reference throw std::bad_cast.
    if (auto* a = dynamic_cast<FinestraAriaSingola*>(&f)) {
      caselle = {{a->txtTsa1(0), "33"}, {a->txtTsa1(1), "15"}, {a->txtTbu, "18"}};
    } else {
      auto& m = dynamic_cast<FinestraAriaMista&>(f);
      caselle = {{m.txtTsa1ric(0), "33"}, {m.txtTsa1rin(1), "5"}, {m.txttburin, "17"}};
      // Both the share and the tick are toggled rather than set, so they always differ from what
      // the run used. A share of 50 becomes 60 and any other becomes 50; a ticked box is cleared
      // and an unticked one ticked.
      m.Scrollfreddo->SetValue(m.Scrollfreddo->Value() == 50 ? 60 : 50);
      m.chkAcc(3)->SetValue(m.chkAcc(3)->Value() == 1 ? 0 : 1);
    }
    caselle.insert(caselle.end(),
                   {{f.txtTw1(0), "8"}, {f.txtpsu, "70"}, {f.txtGlic, "10"}, {f.txtDistanza, "5"}});
    // The total-flow box is null on some windows and may be disabled on others; in both cases it
    // is left out of the edits.
    if (f.txtqatot && f.txtqatot->isEnabled()) caselle.push_back({f.txtqatot, "1000"});
    for (const auto& [box, testo] : caselle) {
      // Each box is typed and then left by moving to the run button, which fires any check made on
      // losing focus. The text must still be there afterwards, and a refused value is reported by
      // the box's object name.
      Scrivi(box, testo);
      Esci(f.cmdCalcola);
      EXPECT_EQ(box->Text(), testo) << box->objectName().toStdString();
    }
    f.cboDirezione->SetListIndex(2);
    // cboVel is null on some windows. The index swaps between 1 and 2 so it always differs from
    // the one in use.
    if (f.cboVel) f.cboVel->SetListIndex(f.cboVel->ListIndex() == 1 ? 2 : 1);
    EXPECT_TRUE(Messaggi().isEmpty()) << Messaggi().join('\n').toStdString();
  }
  // Builds the legend indexes 0 to ultima - 1, then ultimaVoce. For example, Voci(14, 16) gives
  // 0..13 then 16, skipping 14 and 15, while Voci(13, 13) gives 0..13.
  static std::vector<int> Voci(int ultima, int ultimaVoce) {
    std::vector<int> v;
    for (int i = 0; i < ultima; ++i) v.push_back(i);
    v.push_back(ultimaVoce);
    return v;
  }
};

// One window under test: how to open and fill it, the printed conditions and notes it must yield,
// optional edits after the run, and an optional pinned first legend row. In the expected text,
// asterisks mark bold as in Griglia, " | " separates rows and " / " separates cells.
struct Caso {
  const char* nome;
  std::function<FinestraSelezione&(test::ConStampa&)> apri;  // opens the window and types its data
  std::string condizioni;                                    // the conditions table
  QStringList note;                                   // the paragraphs between the conditions and the grid
  std::vector<int> legenda;                           // the window's legend entries, in the report's order
  std::function<void(FinestraSelezione&)> dopo = {};  // changes to the boxes after the run
  QStringList primaVoce = {};                         // the legend's first row, when the case pins it
};

// The conditions table of a mixed-air window up to its static pressure: all
// return air, the boxes as the window opens.
const std::string kMisto =
    "tbl{* * / *Cooling* / *Heating* | *Return air ratio 100%*<span 3> | "
    "Air inlet temperature / 27 °C / 20 °C | Wet bulb air temperature / 19 °C /  | "
    "Relative humidity / 47 % /  | *Fresh air ratio 0%*<span 3> | Air inlet temperature / 27 °C / 20 °C | "
    "Wet bulb air temperature / 19 °C /  | Relative humidity / 47 % /  | "
    "Water inlet temperature / 7 °C / 70 °C | Water outlet temperature / 12 °C / 60 °C | Water flow /  /  | ";

// Every case goes through the same sequence: open, run, capture grid and legend, change every
// condition, print, compare. Then the test checks that a unit change, or a run that rates nothing,
// withdraws the results from the print dialog.
TEST_F(Risultati, OgniFinestraComeLaMostra) {
  const std::vector<Caso> casi = {
      {"fan coil, cooling water by flow, the static pressure box empty (the run reads 0)",
       [](test::ConStampa& /*t*/) -> FinestraSelezione& {
         // Opens the first product's window from the menu. Only the boxes set below differ from
         // the values the window opens with, and the expected table shows the rest as opened.
         ui::Fmenu().mnuprod_Click(0);
         auto& f = FDatiP();
         // The empty pressure box prints as 0 Pa. The cooling water outlet cell is blank because
         // txtTw2(0) is emptied next.
         f.txtpsu->SetText(QString());
         f.txtTw2(0)->SetText(QString());
         f.txtQw(0)->SetText(QStringLiteral("450"));
         // In this case's table, list index 2 appears as Med in the operating-speed row.
         f.cboVel->SetListIndex(2);
         return f;
       },
       "tbl{* * / *Cooling* / *Heating* | Air inlet temperature / 27 °C / 20 °C | "
       "Wet bulb air temperature / 19 °C /  | Relative humidity / 47 % /  | "
       "Water inlet temperature / 7 °C / 70 °C | Water outlet temperature /  / 60 °C | "
       "Water flow / 450 l/h /  | External static pressure / 0 Pa<span 2> | Glycol  % / 0 %<span 2> | "
       "Operating speed / Med<span 2>}",
       {"p:The selection is based on sea level,you should contact VTRL for recalculation "},
       Voci(14, 16)},
      {"ducted unit at a total air flow, 30 % fresh air",
       [](test::ConStampa& /*t*/) -> FinestraSelezione& {
         ui::Fmenu().mnuprod_Click(1);
         auto& f = FDatiPXX();
         // A share of 30 shows in the table as 70% return air and 30% fresh air.
         f.Scrollfreddo->SetValue(30);
         f.txtqatot->SetText(QStringLiteral("900"));
         f.txtpsu->SetText(QStringLiteral("20"));
         // Ticking accessory 1 adds Additional Coil (4 pipes) to the accessories paragraph.
         f.chkAcc(1)->SetValue(1);
         return f;
       },
       "tbl{* * / *Cooling* / *Heating* | *Return air ratio 70%*<span 3> | "
       "Air inlet temperature / 27 °C / 20 °C | Wet bulb air temperature / 19 °C /  | "
       "Relative humidity / 47 % /  | *Fresh air ratio 30%*<span 3> | Air inlet temperature / 27 °C / 20 °C "
       "| "
       "Wet bulb air temperature / 19 °C /  | Relative humidity / 47 % /  | "
       "Water inlet temperature / 7 °C / 70 °C | Water outlet temperature / 12 °C / 60 °C | Water flow /  /  "
       "| "
       "External static pressure / 20 Pa<span 2> | Total Air flow / 900 m3/h<span 2> | "
       "Glycol  % / 0 %<span 2> | Operating speed / Max<span 2>}",
       {"p:The selection is based on sea level,you should contact VTRL for recalculation ",
        "p:Accessories : Additional Coil (4 pipes) - Filter G2(TR2) -  "},
       Voci(13, 13),
       // A run refused before its heading leaves the rows with their conditions.
       [](FinestraSelezione& f) {
         // A negative total flow is run after the grid and legend were captured. The expected grid
         // and conditions therefore still describe the first run.
         f.txtqatot->SetText(QStringLiteral("-5"));
         f.cmdCalcola->click();
       }},
      {"ducted unit, flow and pressure after a no-break space (the run reads 900 m3/h and 20 Pa)",
       [](test::ConStampa& /*t*/) -> FinestraSelezione& {
         ui::Fmenu().mnuprod_Click(1);
         auto& f = FDatiPXX();
         // The no-break space stays in the printed text exactly as typed, in both the flow and the
         // pressure rows.
         f.txtqatot->SetText(QStringLiteral("\u00a0900"));
         f.txtpsu->SetText(QStringLiteral("\u00a020"));
         return f;
       },
       "tbl{* * / *Cooling* / *Heating* | *Return air ratio 100%*<span 3> | "
       "Air inlet temperature / 27 °C / 20 °C | Wet bulb air temperature / 19 °C /  | "
       "Relative humidity / 47 % /  | *Fresh air ratio 0%*<span 3> | Air inlet temperature / 27 °C / 20 °C | "
       "Wet bulb air temperature / 19 °C /  | Relative humidity / 47 % /  | "
       "Water inlet temperature / 7 °C / 70 °C | Water outlet temperature / 12 °C / 60 °C | Water flow /  /  "
       "| External static pressure / \u00a020 Pa<span 2> | Total Air flow / \u00a0900 m3/h<span 2> | "
       "Glycol  % / 0 %<span 2> | Operating speed / Max<span 2>}",
       {"p:The selection is based on sea level,you should contact VTRL for recalculation ",
        "p:Accessories : Filter G2(TR2) -  "},
       Voci(13, 13)},
      {"thermo-ventilating unit without filter, a total air flow that is no number",
       [](test::ConStampa& /*t*/) -> FinestraSelezione& {
         ui::Fmenu().mnuprod_Click(2);
         auto& f = FDatiPXX();
         // The distance and directivity set here reach the legend's sound-pressure row through
         // Legenda. That row is captured before CambiaCondizioni types 5 into the distance box.
         f.txtDistanza->SetText(QStringLiteral("3"));
         f.cboDirezione->SetListIndex(2);
         return f;
       },
       "tbl{* * / *Cooling* / *Heating* | *Return air ratio 100%*<span 3> | "
       "Air inlet temperature / 27 °C / 20 °C | Wet bulb air temperature / 19 °C /  | "
       "Relative humidity / 47 % /  | *Fresh air ratio 0%*<span 3> | Air inlet temperature / 27 °C / 20 °C | "
       "Wet bulb air temperature / 19 °C /  | Relative humidity / 47 % /  | "
       "Water inlet temperature / 7 °C / 70 °C | Water outlet temperature / 12 °C / 60 °C | Water flow /  /  "
       "| "
       "External static pressure / 0 Pa<span 2> | Glycol  % / 0 %<span 2> | Operating speed / 3<span 2>}",
       {"p:The selection is based on sea level,you should contact VTRL for recalculation ",
        "p:Accessories :  "},
       Voci(13, 13),
       [](FinestraSelezione& f) { static_cast<FormDatiPXX&>(f).txtqatot->SetText(QStringLiteral("abc")); }},
      {"EC fan coil at a required air flow",
       [](test::ConStampa&) -> FinestraSelezione& {
         // Opens the EC fan coil line. The form is reached through FDatiPEC() at each step, and
         // the last call supplies the reference the loop runs.
         ui::ApriLinea(catalogo::Codice::KALVOEC);
         FDatiPEC().txtqatot->SetText(QStringLiteral("350"));
         FDatiPEC().txtpsu->SetText(QStringLiteral("30"));
         return FDatiPEC();
       },
       "tbl{* * / *Cooling* / *Heating* | Air inlet temperature / 27 °C / 20 °C | "
       "Wet bulb air temperature / 19 °C /  | Relative humidity / 47 % /  | "
       "Water inlet temperature / 7 °C / 70 °C | Water outlet temperature / 12 °C / 60 °C | Water flow /  /  "
       "| "
       "External static pressure / 30 Pa<span 2> | Air flow / 350 m3/h<span 2> | Glycol  % / 0 %<span 2>}",
       {"p:The selection is based on sea level,you should contact VTRL for recalculation "},
       Voci(13, 13)},
      {"EC ducted unit at a required air flow",
       [](test::ConStampa&) -> FinestraSelezione& {
         ui::ApriLinea(catalogo::Codice::RMBBLDC);
         FDatiPXXEC().txtqatot->SetText(QStringLiteral("800"));
         FDatiPXXEC().txtpsu->SetText(QStringLiteral("40"));
         return FDatiPXXEC();
       },
       "tbl{* * / *Cooling* / *Heating* | *Return air ratio 100%*<span 3> | "
       "Air inlet temperature / 27 °C / 20 °C | Wet bulb air temperature / 19 °C /  | "
       "Relative humidity / 47 % /  | *Fresh air ratio 0%*<span 3> | Air inlet temperature / 27 °C / 20 °C | "
       "Wet bulb air temperature / 19 °C /  | Relative humidity / 47 % /  | "
       "Water inlet temperature / 7 °C / 70 °C | Water outlet temperature / 12 °C / 60 °C | Water flow /  /  "
       "| "
       "External static pressure / 40 Pa<span 2> | Total Air flow / 800 m3/h<span 2> | Glycol  % / 0 %<span "
       "2>}",
       {"p:The selection is based on sea level,you should contact VTRL for recalculation ",
        "p:Accessories : Filter G2(TR2) -  "},
       Voci(13, 13)},
      {"EC thermo-ventilating unit, its required air flow emptied after the run",
       [](test::ConStampa&) -> FinestraSelezione& {
         ui::ApriLinea(catalogo::Codice::DVKBLDC);
         FDatiPXXEC().txtqatot->SetText(QStringLiteral("900"));
         FDatiPXXEC().txtpsu->SetText(QStringLiteral("40"));
         return FDatiPXXEC();
       },
       "tbl{* * / *Cooling* / *Heating* | *Return air ratio 100%*<span 3> | "
       "Air inlet temperature / 27 °C / 20 °C | Wet bulb air temperature / 19 °C /  | "
       "Relative humidity / 47 % /  | *Fresh air ratio 0%*<span 3> | Air inlet temperature / 27 °C / 20 °C | "
       "Wet bulb air temperature / 19 °C /  | Relative humidity / 47 % /  | "
       "Water inlet temperature / 7 °C / 70 °C | Water outlet temperature / 12 °C / 60 °C | Water flow /  /  "
       "| "
       "External static pressure / 40 Pa<span 2> | Total Air flow / 900 m3/h<span 2> | Glycol  % / 0 %<span "
       "2>}",
       {"p:The selection is based on sea level,you should contact VTRL for recalculation ",
        "p:Accessories :  "},
       Voci(13, 13),
       [](FinestraSelezione& f) { f.txtqatot->SetText(QString()); },
       {"*PSU*", "External static pressure"}},
      {"easy-calc EC fan coil at the middle level",
       [](test::ConStampa&) -> FinestraSelezione& {
         // With true as the second argument the line opens FDatiPEC_VFIX. Its table has a
         // Velocita' funzionamento row and no air-flow row.
         ui::ApriLinea(catalogo::Codice::KALVOEC, true);
         FDatiPEC_VFIX().txtpsu->SetText(QStringLiteral("20"));
         FDatiPEC_VFIX().cboVel->SetListIndex(1);
         return FDatiPEC_VFIX();
       },
       "tbl{* * / *Cooling* / *Heating* | Air inlet temperature / 27 °C / 20 °C | "
       "Wet bulb air temperature / 19 °C /  | Relative humidity / 47 % /  | "
       "Water inlet temperature / 7 °C / 70 °C | Water outlet temperature / 12 °C / 60 °C | Water flow /  /  "
       "| "
       "External static pressure / 20 Pa<span 2> | Glycol  % / 0 %<span 2> | Velocita' funzionamento / "
       "Med<span 2>}",
       {"p:The selection is based on sea level,you should contact VTRL for recalculation "},
       Voci(13, 13)},
      {"easy-calc EC ducted unit: no air-flow row, a level row",
       [](test::ConStampa&) -> FinestraSelezione& {
         // No level is chosen here, and the table shows Max.
         ui::ApriLinea(catalogo::Codice::RMBBLDC, true);
         FDatiPXXEC_VFIX().txtpsu->SetText(QStringLiteral("30"));
         return FDatiPXXEC_VFIX();
       },
       "tbl{* * / *Cooling* / *Heating* | *Return air ratio 100%*<span 3> | "
       "Air inlet temperature / 27 °C / 20 °C | Wet bulb air temperature / 19 °C /  | "
       "Relative humidity / 47 % /  | *Fresh air ratio 0%*<span 3> | Air inlet temperature / 27 °C / 20 °C | "
       "Wet bulb air temperature / 19 °C /  | Relative humidity / 47 % /  | "
       "Water inlet temperature / 7 °C / 70 °C | Water outlet temperature / 12 °C / 60 °C | Water flow /  /  "
       "| "
       "External static pressure / 30 Pa<span 2> | Glycol  % / 0 %<span 2> | Velocita' funzionamento / "
       "Max<span 2>}",
       {"p:The selection is based on sea level,you should contact VTRL for recalculation ",
        "p:Accessories : Filter G2(TR2) -  "},
       Voci(13, 13),
       {},
       {"*QA*", "Air flow"}},
      {"easy-calc EC thermo-ventilating unit at the lowest level",
       [](test::ConStampa&) -> FinestraSelezione& {
         // Level index 0 shows as Min in the table.
         ui::ApriLinea(catalogo::Codice::DVKBLDC, true);
         FDatiPXXEC_VFIX().txtpsu->SetText(QStringLiteral("15"));
         FDatiPXXEC_VFIX().cboVel->SetListIndex(0);
         return FDatiPXXEC_VFIX();
       },
       kMisto + "External static pressure / 15 Pa<span 2> | Glycol  % / 0 %<span 2> | "
                "Velocita' funzionamento / Min<span 2>}",
       {"p:The selection is based on sea level,you should contact VTRL for recalculation ",
        "p:Accessories :  "},
       Voci(13, 13)},
      {"ducted unit with a decimal comma: the run reads 0.0,1 as 0.1 Pa (ValNum as 0), no warning",
       [](test::ConStampa&) -> FinestraSelezione& {
         // This is set after the loop resets the separator to '.', so only this case runs with a
         // decimal comma. The printed pressure keeps the text as typed.
         core::imp.SepDec = QStringLiteral(",");
         ui::Fmenu().mnuprod_Click(1);
         FDatiPXX().txtpsu->SetText(QStringLiteral("0.0,1"));
         return FDatiPXX();
       },
       kMisto + "External static pressure / 0.0,1 Pa<span 2> | Glycol  % / 0 %<span 2> | "
                "Operating speed / Max<span 2>}",
       {"p:The selection is based on sea level,you should contact VTRL for recalculation ",
        "p:Accessories : Filter G2(TR2) -  "},
       Voci(13, 13)},
      {"thermo-ventilating unit with a decimal comma: the run reads a total air flow of 0.0.900 as 900 m3/h "
       "(ValNum as 0)",
       [](test::ConStampa&) -> FinestraSelezione& {
         // Same as the previous case, but with the total-flow box. The printed flow keeps 0.0.900
         // as typed.
         core::imp.SepDec = QStringLiteral(",");
         ui::Fmenu().mnuprod_Click(2);
         FDatiPXX().txtqatot->SetText(QStringLiteral("0.0.900"));
         return FDatiPXX();
       },
       kMisto + "External static pressure / 0 Pa<span 2> | Total Air flow / 0.0.900 m3/h<span 2> | "
                "Glycol  % / 0 %<span 2> | Operating speed / 3<span 2>}",
       {"p:The selection is based on sea level,you should contact VTRL for recalculation ",
        "p:Accessories :  "},
       Voci(13, 13)},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // The separator lives in core::imp and the comma cases change it, so it is reset before each
    // case opens its window.
    core::imp.SepDec = QStringLiteral(".");
    FinestraSelezione& f = c.apri(*this);
    // Activates the window and runs it once; everything compared below comes from this run.
    Attiva(f);
    f.cmdCalcola->click();
    // More than the two heading rows means the run rated at least one model.
    ASSERT_GT(f.Grd->Rows(), 2);
    // Captured before any box changes, so the printed grid and legend must match the run and not
    // the edited boxes.
    const std::vector<QStringList> griglia = Griglia(*f.Grd), legenda = Legenda(f, c.legenda);
    CambiaCondizioni(f);
    if (c.dopo) c.dopo(f);
    // Prints through the print dialog with option 2 selected. The body comes back as lines of the
    // report's text form.
    const QStringList corpo = Stampa(Dialogo(f, {2}));
    EXPECT_TRUE(Messaggi().isEmpty()) << Messaggi().join('\n').toStdString();
    ASSERT_FALSE(corpo.isEmpty());
    const auto tabelle = Tabelle(corpo);
    ASSERT_EQ(tabelle.size(), 4u);  // title, conditions, grid, legend
    // The conditions table is the one whose first row starts with an empty bold pair "* *".
    // indexOf gives -1 when it is absent, which the next assertion rejects.
    const int i = static_cast<int>(corpo.indexOf(QRegularExpression(QStringLiteral("^tbl\\{\\* \\*.*"))));
    ASSERT_GE(i, 0);
    EXPECT_EQ(corpo[i], QString::fromStdString(c.condizioni));
    // Every paragraph up to the grid: a warning the case does not list fails it.
    const auto griglia_doc = corpo.indexOf(QRegularExpression(QStringLiteral("tbl\\{.*")), i + 1);
    // The lines between the conditions and the next table must be an empty "p: " paragraph
    // followed by exactly the case's notes.
    EXPECT_EQ(corpo.mid(i + 1, griglia_doc - i - 1), QStringList{"p: "} + c.note);
    EXPECT_EQ(tabelle[2], griglia);
    EXPECT_EQ(tabelle[3], legenda);
    if (!c.primaVoce.isEmpty()) {
      EXPECT_EQ(tabelle[3].front(), c.primaVoce);
    }
    // All grid cells share one size: 8 when the grid has more than 10 columns, otherwise 10. Every
    // legend cell is 10.
    EXPECT_EQ(DimensioniTabelle()[2], (std::set<double>{f.Grd->Cols() > 10 ? 8.0 : 10.0}));
    EXPECT_EQ(DimensioniTabelle()[3], std::set<double>{10});
    // A change of units while the dialog is open clears the rows: the
    // results are no longer offered, and Print writes none.
    FormStampa& s = Dialogo(f, {2});
    // The results option must start enabled, or the disabling checked below would prove nothing.
    ASSERT_TRUE(s.chkSelez(2)->isEnabled());
    for (int qa : {0, 2}) {  // l/s, then m3/h again for the next window
      ui::Fmenu().mnuUnmis_Click();
      ui::Funmis().cboqa->SetListIndex(qa);
      ui::Funmis().cmdOK->click();
      EXPECT_FALSE(s.chkSelez(2)->isEnabled());
      // The option stays ticked while disabled. The title-only print then shows that the disabled
      // state alone withholds the results.
      EXPECT_EQ(s.chkSelez(2)->Value(), 1);
      const QStringList senza = Stampa(s);
      EXPECT_EQ(Tabelle(senza).size(), 1u);  // the title alone
      EXPECT_FALSE(senza.contains(QStringLiteral("p!Calculation results")));
    }
    // A run that leaves the heading rows alone records nothing: no model
    // rated (a pressure no fan gives, with "nolimits"), or letters pasted in
    // the static pressure box, refused after the heading.  No results are
    // offered and Print writes none.
    for (const char* pressione : {"5000", "abc"}) {
      // Puts a valid flow back where the window has that box, since some cases leave it at "abc"
      // or empty. The pressure alone then decides how the run ends.
      if (f.txtqatot) f.txtqatot->SetText(QStringLiteral("800"));
      f.txtpsu->SetText(QString::fromLatin1(pressione));
      // SenzaLimiti is on only for this click and is turned off right after, so it cannot leak
      // into the next pressure or case.
      core::imp.SenzaLimiti = true;
      reg.Svuota();
      f.cmdCalcola->click();
      core::imp.SenzaLimiti = false;
      // Exactly two rows means only the headings are left: the refused run dropped the results of
      // the first run.
      EXPECT_EQ(f.Grd->Rows(), 2) << pressione;
      ASSERT_FALSE(Messaggi().isEmpty());
      // Letters are stopped with "Values must be" and 5000 with "No unit meets". The expected
      // start is picked by the pressure's first character.
      EXPECT_TRUE(Messaggi().back().startsWith(pressione[0] == 'a' ? "Values must be" : "No unit meets"))
          << Messaggi().join('|').toStdString();
      FormStampa& solo = Dialogo(f, {2});
      // A fresh dialog after the refused run must offer no results either, and it prints only the
      // title.
      EXPECT_FALSE(solo.chkSelez(2)->isEnabled()) << pressione;
      EXPECT_EQ(Tabelle(Stampa(solo)).size(), 1u) << pressione;  // the title alone
    }
    // Empties plat::Forms once every check on this case's window is done, before the next case
    // opens its window.
    plat::Forms::Svuota();
  }
}

}  // namespace
