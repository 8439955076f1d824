// A program folder with the shipped product database, for the tests of the
// selection windows.
#pragma once

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <array>

#include "catalogue/catalogo.h"
#include "core/ambiente.h"
#include "core/unita.h"
#include "engine/ventilatori.h"
#include "platform/form.h"
#include "platform/fuoco.h"
#include "selection/finestre_selezione.h"
#include "tests/support/supporto.h"
#include "ui/avvio.h"
#include "ui/finestre.h"

namespace test {

class ConProgramma : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QFile::copy(PROGRAM_DIR "/Mistrel2013.mdb", dir.filePath("Mistrel2013.mdb")));
    QFile f(dir.filePath("Mistrel2013.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Ini());
    f.close();
    core::imp = core::Impostazioni{};
    ASSERT_EQ(ui::Avvia(Comando(), dir.path()), 0);
    core::imp.SepDec = ".";
    reg.Svuota();
  }
  void TearDown() override {
    plat::Forms::Svuota();
    ProcessaEventi();
  }
  virtual QByteArray Ini() { return "[Common]\r\nMulti= 1\r\n[Unmis]\r\nQa= 2\r\nQw= 1\r\n"; }
  virtual QString Comando() { return QString(); }

  // Makes the window active so that focus moves work.
  void Attiva(plat::Form& f) {
    ui::Fmenu().show();
    QApplication::setActiveWindow(&ui::Fmenu());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ui::Fmenu()));
    f.setFocus();
    ProcessaEventi();
  }
  // Types a text into a box as a user would (the box's text replaced).
  void Scrivi(plat::TextBox* box, const QString& testo) {
    box->setFocus(Qt::TabFocusReason);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, testo);
  }
  // Leaves a box for another control (which receives the focus).
  void Esci(QWidget* verso) {
    verso->setFocus(Qt::TabFocusReason);
    ProcessaEventi();
  }

  QTemporaryDir dir;
  RegistroMessaggi reg;
};

// Whether model d's fan, turning at n rpm, delivers q m3/h against the
// static pressure p plus the drops of the accessories ticked in f: its
// curve r scaled by the fan laws, p = A q^2 + B q (n / G) + C (n / G)^2.
inline bool Raggiunge(const sel::FinestraSelezione& f, const catalogo::DatiModello& d, int r, double n,
                      double q, float p) {
  const catalogo::CatalogoSerie& cat = catalogo::Catalogo();
  std::array<bool, 10> spunte{};
  for (int i = 1; i <= 10 && f.chkAcc(i); ++i) spunte[i - 1] = f.chkAcc(i)->Value() == 1;
  const auto righe = static_cast<std::size_t>(std::clamp<int>(cat.NAcc, 0, 10));
  const motore::AccessoriModello acc{
      {cat.Accessori.data() + 1, righe}, {spunte.data(), righe}, d.Sezione, d.Bocche};
  motore::StatoCalcolo s;
  const double lavoro = motore::SommaPerditeAccessori(p, acc, static_cast<float>(q / 3600), s);
  const double k = n / d.G[r];
  return d.VentA[r] * q * q + d.VentB[r] * q * k + d.VentC[r] * k * k >= lavoro - 0.01;
}

}  // namespace test
