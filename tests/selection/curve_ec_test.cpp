#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "selection/unita/curve_ec.h"
#include "tests/selection/modello_ec_prova.h"

namespace {

using unita::RegoleEC;

catalogo::DatiModello Modello() { return test::ModelloEC(); }

struct Atteso {
  int curva;   // CurvaSelezionata after the run
  int n1, n2;  // speeds at 0 Pa and at the pressure
  float pin, lw;
  float vin;    // shown, one decimal
  bool minimo;  // sound raised to the mixed-air floor
};

TEST(CurveEC, ValutazioneDelVentilatore) {
  struct Caso {
    const char* cosa;
    float pressione, qr;  // Pa, m3/h
    bool mista = false, senzaLimiti = false, grafico = false;
    std::optional<Atteso> atteso;
    float vento0 = 100;  // shut-off of curve 0
  } casi[] = {
      {"between curves 2 and 3", 0, 450, false, false, false, Atteso{3, 750, 750, 55, 35, 8.3f, false}, 100},
      {"below curve 0: 55 log10 law and the floor of 28", 0, 150, false, false, false,
       Atteso{1, 375, 375, 22.5f, 28, 5.1f, false}, 100},
      {"below curve 0, mixed air: floor LWA(0) - 3", 0, 150, true, false, false,
       Atteso{1, 375, 375, 22.5f, 27, 5.1f, true}, 100},
      // 30 + 55 log10(475 / 500), as in a single-air window.
      {"below curve 0, mixed air: 55 log10 law", 0, 190, true, false, false,
       Atteso{1, 475, 475, 28.5f, 28.7748f, 6.8f, false}, 100},
      {"at 75 Pa: Nlog law from the free-running point", 75, 260, false, false, false,
       Atteso{4, 560, 820, 36, 39.4813f, 8.1f, false}, 100},
      {"curve 1 under a third of its free delivery is passed over", 91, 80, false, false, false,
       Atteso{2, 200, 567, 18, 30.741f, 7.1f, false}, 100},
      // Curve 0 (shut-off 50 Pa) gives no air at 75 Pa: the lower point is
      // curve 1's shut-off at 75 Pa, 600 sqrt(0.75) = 519.6 rpm and
      // 10 W 0.75^1.5 = 6.495 W, at no flow; curve 1 delivers 150 m3/h.
      {"nolimits: curve 0 without flow, lower point at curve 1's shut-off", 75, 120, false, true, false,
       Atteso{1, 300, 584, 21.299f, 32.2629f, 8.7f, false}, 50},
      {"curve 0 kept below without flow: the same lower point", 75, 120, false, false, false,
       Atteso{1, 300, 584, 21.299f, 32.2629f, 8.7f, false}, 50},
      {"a speed of 150 rpm is rated", 0, 60, false, false, false, Atteso{1, 150, 150, 9, 28, 1.3f, false},
       100},
      {"149 rpm is not", 0, 59.6f, false, false, false, std::nullopt, 100},
      {"above curve 7", 0, 950, false, false, false, std::nullopt, 100},
      {"curve 0 under a third of curve 1's free delivery", 91, 50, false, false, false, std::nullopt, 100},
      // Below curve 0 at 91 Pa: from curve 0's shut-off at 91 Pa, 500 sqrt(0.91)
      // = 477.0 rpm and 10 W 0.91^1.5 = 8.681 W, to 500 rpm and 16 W at 60 m3/h.
      {"the same with the chart open", 91, 50, false, false, true,
       Atteso{1, 125, 496, 14.7801f, 28, 7.2f, false}, 100},
      // Just under curve 3's free delivery the speed rounds to curve 3's own:
      // 9.0 V, still rated in a mixed-air window.
      {"exactly 9 V, mixed air", 0, 499.8f, true, false, false, Atteso{3, 800, 800, 59.98f, 36, 9.0f, false},
       100},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.cosa);
    catalogo::DatiModello d = Modello();
    d.VentC[0] = c.vento0;
    d.VentA[0] = -c.vento0 / (200.0f * 200.0f);
    unita::StatoCorsa s;
    s.CurvaRiferimento = 1;
    const auto v =
        unita::ValutaVentilatoreEC(d, c.qr / 3600.0f, c.pressione, {c.mista, c.senzaLimiti, c.grafico}, s);
    ASSERT_EQ(v.has_value(), c.atteso.has_value());
    if (!v) continue;
    const Atteso& a = *c.atteso;
    EXPECT_EQ(s.CurvaSelezionata, a.curva);
    EXPECT_EQ(s.CurvaRiferimento, c.grafico ? 1 : a.curva);
    EXPECT_EQ(v->zero.N, a.n1);
    EXPECT_EQ(v->lavoro.N, a.n2);
    if (a.pin > 0) {
      EXPECT_NEAR(v->lavoro.Pin, a.pin, 0.01);
    }
    EXPECT_NEAR(v->Lw, a.lw, 0.01);
    EXPECT_EQ(v->suonoMinimo, a.minimo);
    EXPECT_FLOAT_EQ(unita::TensioneTroncata(v->Tensione), a.vin);
    EXPECT_EQ(s.TensioneComando, v->Tensione);
  }
}

TEST(CurveEC, LaRicercaTieneLaCurvaSottoDiQuestaRicerca) {
  const catalogo::DatiModello d = Modello();
  // At 91 Pa: curve 0 gives 60 m3/h (kept), curve 1 90 (passed over), curve 2 120.
  const unita::RicercaEC r = unita::CercaCurva(d, 91, 80 / 3600.0f, false);
  EXPECT_EQ(r.scelta, 2);
  EXPECT_EQ(r.sotto, 0);
  EXPECT_NEAR(r.Qb * 3600, 60, 0.01);
  EXPECT_NEAR(r.Qs * 3600, 120, 0.01);
  EXPECT_NEAR(r.PortataLibera * 3600, 300, 0.01);
  EXPECT_EQ(r.PortataAria, r.Qs);
  // A curve whose flow equals the required flow is neither kept nor chosen
  // at a required flow; the fixed-level search takes it.
  const unita::PortateCurve portate{0.05f, 0.06f, 0.07f, 0.08f, 0.09f, 0.1f, 0.11f, 0.12f};
  const unita::RicercaEC sopra = unita::ScegliCurva(portate, 0.06f, 0.08f, false, unita::Soglia::Sopra);
  EXPECT_EQ(sopra.scelta, 4);
  EXPECT_EQ(sopra.sotto, 2);
  const unita::RicercaEC almeno =
      unita::ScegliCurva(portate, 0.06f, 0.08f, false, unita::Soglia::AlmenoUguale);
  EXPECT_EQ(almeno.scelta, 3);
  EXPECT_EQ(almeno.sotto, 2);
  // A later search with nothing usable below starts again from zero flow.
  const unita::RicercaEC r2 = unita::CercaCurva(d, 0, 150 / 3600.0f, false);
  EXPECT_EQ(r2.scelta, 0);
  EXPECT_EQ(r2.sotto, 0);
  EXPECT_EQ(r2.Qb, 0);
  // No curve delivers the flow: the last curve's flow stays.
  const unita::RicercaEC r3 = unita::CercaCurva(d, 0, 950 / 3600.0f, false);
  EXPECT_EQ(r3.scelta, -1);
  EXPECT_EQ(r3.sotto, 7);
  EXPECT_NEAR(r3.PortataAria * 3600, 900, 0.01);
}

// The lower end of the interpolation for a search given by hand: curve 1
// (or 0) chosen at 150 m3/h with nothing kept below it, rated at 120 m3/h.
TEST(CurveEC, EstremoInferiore) {
  struct Caso {
    const char* cosa;
    std::int16_t scelta;
    float pressione;
    std::int16_t g1;                              // speed of curve 1
    std::optional<std::pair<int, float>> atteso;  // rpm, W
  } casi[] = {
      // 600 - 30 (600 - 500) / 150 rpm, 25 - 30 (25 - 10) / 150 W.
      {"at 0 Pa curve 0 at no flow", 1, 0, 600, {{580, 22}}},
      // 600 sqrt(0.75) = 519.6 rpm, 10 W 0.75^1.5 = 6.495 W.
      {"at 75 Pa curve 1's shut-off", 1, 75, 600, {{584, 21.299f}}},
      // Above the chosen curve's own shut-off (100 Pa): its speed, 600 rpm, 10 W.
      {"above curve 1's shut-off", 1, 120, 600, {{600, 22}}},
      {"curve 1 with no speed", 1, 75, 0, std::nullopt},
      // "nolimits" lets a pressure below zero through: from no flow, 500 - 30 500 / 150.
      {"below curve 0 below 0 Pa", 0, -10, 600, {{400, 20}}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.cosa);
    catalogo::DatiModello d = Modello();
    d.G[1] = c.g1;
    unita::RicercaEC r;
    r.scelta = c.scelta;
    r.Qs = 150 / 3600.0f;
    const auto p = unita::Interpola(d, r, 120 / 3600.0f, c.pressione);
    ASSERT_EQ(p.has_value(), c.atteso.has_value());
    if (!p) continue;
    EXPECT_EQ(p->N, c.atteso->first);
    EXPECT_NEAR(p->Pin, c.atteso->second, 0.001);
  }
}

TEST(CurveEC, DatiCheNonSiPossonoValutare) {
  struct Caso {
    const char* cosa;
    int curva;
    std::int16_t g;
    bool mista, grafico;
    float pressione, qr;
  } casi[] = {
      {"zero speed of curve 0 under the 55 log10 law", 0, 0, false, false, 0, 150},
      {"zero free-running speed under the Nlog law", 0, 0, true, false, 75, 120},
      {"reference speed of 100 rpm", 1, 100, false, false, 0, 150},
      {"mixed air above 9 V (chart open on curve 1)", -1, 0, true, true, 0, 450},
      // 603 rpm on the 600 rpm of curve 1: 9.051 V.
      {"mixed air just above 9 V (chart open on curve 1)", -1, 0, true, true, 0, 303},
      {"single air above 9 V (chart open on curve 1)", -1, 0, false, true, 0, 450},
      {"single air just above 9 V (chart open on curve 1)", -1, 0, false, true, 0, 303},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.cosa);
    catalogo::DatiModello d = Modello();
    if (c.curva >= 0) d.G[c.curva] = c.g;
    unita::StatoCorsa s;
    s.CurvaRiferimento = 1;
    EXPECT_FALSE(unita::ValutaVentilatoreEC(d, c.qr / 3600.0f, c.pressione, {c.mista, false, c.grafico}, s));
  }
  // 600 rpm on curve 1's own 600: exactly 9 V is rated.
  unita::StatoCorsa s;
  s.CurvaRiferimento = 1;
  const auto v = unita::ValutaVentilatoreEC(Modello(), 300 / 3600.0f, 0, {false, false, true}, s);
  ASSERT_TRUE(v);
  EXPECT_FLOAT_EQ(v->Tensione, 9.0f);
}

TEST(CurveEC, TensioneEMinimo) {
  struct {
    int n, g;
    std::optional<float> v;
    float mostrata;
  } tensioni[] = {
      {100, 800, 0.5f, 0.5f},  {800, 800, 9.0f, 9.0f},      {705, 700, 9.0708333f, 9.0f},
      {450, 800, 4.75f, 4.7f}, {99, 800, 0.4878571f, 0.4f}, {500, 100, std::nullopt, 0},
  };
  for (const auto& t : tensioni) {
    const auto v = unita::TensioneComando(t.n, t.g);
    ASSERT_EQ(v.has_value(), t.v.has_value()) << t.n;
    if (!v) continue;
    EXPECT_FLOAT_EQ(*v, *t.v) << t.n;
    EXPECT_FLOAT_EQ(unita::TensioneTroncata(*v), t.mostrata) << t.n;
  }
  // The minimum flow typed in any unit: m3/h, l/s, m3/s.
  EXPECT_FALSE(unita::SottoMinimo(550, 550 / 3600.0f));
  EXPECT_TRUE(unita::SottoMinimo(550, 549.9f / 3600.0f));
  EXPECT_FALSE(unita::SottoMinimo(360, 100 / 1000.0f));
  EXPECT_TRUE(unita::SottoMinimo(360, 99.9f / 1000.0f));
  EXPECT_FALSE(unita::SottoMinimo(540, 0.15f));
  EXPECT_FALSE(unita::SottoMinimo(0, 0.001f));
}

}  // namespace
