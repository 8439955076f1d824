/*
 * Rates one EC fan model at a required flow. Fan curves are inverted into flows at a pressure, and
 * ScegliCurva picks a curve from those flows. Interpola then derives speed, power and sound
 * between that curve and a lower end. ValutaVentilatoreEC runs this at 0 Pa and at the working
 * pressure, then checks the speed floor, the sound and the command voltage, writing StatoCorsa as
 * it goes. CurveModello serves callers that repeat the inversion at many pressures.
 */
#include "selection/unita/curve_ec.h"

#include <cmath>

#include "engine/numeri.h"
#include "engine/ventilatori.h"

namespace unita {
namespace {

motore::CurvaVentilatore Curva(const catalogo::DatiModello& d, int k) {
  return {d.VentA[k], d.VentB[k], d.VentC[k]};
}

// The lower end of an interpolation: flow (m3/s), speed, power, sound.
struct Estremo {
  double Q = 0, N = 0, Pin = 0;
  float Lw = 0;
};

// Flow of curve k at a pressure, m3/s; a failed search gives 0.
float Portata(const catalogo::DatiModello& d, float pressione, int k) {
  // The inversion gives m3/h, hence the division by 3600. A failed inversion becomes 0, which
  // ScegliCurva treats as no flow.
  return motore::PortataDaPressione(pressione, Curva(d, k)).value_or(0.0f) / 3600.0f;
}

}  // namespace

CurveModello::CurveModello(const catalogo::DatiModello& d) : d_(d) {
  for (int k = 0; k < kCurveEC; ++k) limiti_[k] = motore::LimitePortata(Curva(d, k));
  // Free delivery for the third rule, taken from curve 1 at 0 Pa with that curve's cached limit.
  libera_ = motore::PortataDaPressione(0, Curva(d, 1), limiti_[1]).value_or(0.0f) / 3600.0f;
}

PortateCurve CurveModello::A(float pressione) const {
  PortateCurve q{};
  for (int k = 0; k < kCurveEC; ++k)
    q[k] = motore::PortataDaPressione(pressione, Curva(d_, k), limiti_[k]).value_or(0.0f) / 3600.0f;
  return q;
}

RicercaEC ScegliCurva(const PortateCurve& portate, float libera, float qr, bool senzaLimiti, Soglia soglia) {
  RicercaEC r;
  r.PortataLibera = libera;
  for (int k = 0; k < kCurveEC; ++k) {
    r.PortataAria = portate[k];
    // PortataAria is written before this test, so after the loop it holds the last tested curve,
    // usable or not. Example: libera 0.6, portate {0.1, 0.2, 0.35}, qr 0.3: curve 0 is kept, curve
    // 1 is unusable (0.2 <= 0.2), and curve 2 is chosen with Qb 0.1.
    const bool inutilizzabile =
        senzaLimiti ? r.PortataAria == 0 : k >= 1 && r.PortataLibera / 3 >= r.PortataAria;
    if (inutilizzabile) continue;
    if (r.PortataAria < qr) {
      r.sotto = k;
      r.Qb = r.PortataAria;
    } else if (r.PortataAria > qr || soglia == Soglia::AlmenoUguale) {
      r.scelta = k;
      r.Qs = r.PortataAria;
      break;
    }
  }
  return r;
}

RicercaEC CercaCurva(const catalogo::DatiModello& d, float pressione, float qr, bool senzaLimiti) {
  PortateCurve portate{};
  for (int k = 0; k < kCurveEC; ++k) portate[k] = Portata(d, pressione, k);
  return ScegliCurva(portate, Portata(d, 0, 1), qr, senzaLimiti, Soglia::Sopra);
}

std::optional<SuonoEC> PotenzaSonora(const catalogo::DatiModello& d, const PuntoEC& zero,
                                     const PuntoEC& lavoro, float pressione, bool mista) {
  SuonoEC suono;
  if (pressione > 0) {
    if (zero.N <= 0) return std::nullopt;
    // Only the free-running speed is checked above, because it is the divisor of the ratio.
    suono.Lw = motore::S(zero.Lw + d.Nlog * std::log10(static_cast<double>(lavoro.N) / zero.N));
  } else {
    suono.Lw = lavoro.Lw;
  }
  if (!mista) {
    if (suono.Lw < 28) suono.Lw = 28;
  } else if (suono.Lw < d.LWA[0] - 3) {
    suono.Lw = d.LWA[0] - 3;
    suono.minimo = true;
  }
  return suono;
}

double PotenzaCurva(const catalogo::DatiModello& d, int k, float q) {
  // The polynomial takes m3/h.
  const double x = 3600.0 * q;
  return d.PA[k] * x * x + d.PB[k] * x + d.PC[k];
}

std::optional<PuntoEC> Interpola(const catalogo::DatiModello& d, const RicercaEC& r, float qr,
                                 float pressione) {
  if (r.scelta < 0 || r.scelta >= kCurveEC) return std::nullopt;
  const int s = r.scelta, b = r.sotto;
  // The interpolation walks back from the chosen point by dq. Example: Qs 0.4, lower Q 0.2, qr
  // 0.3, G 1000, lower N 600: N = 1000 - 0.1*400/0.2 = 800.
  const double qs = r.Qs, dq = static_cast<double>(r.Qs) - qr;
  const double ps = PotenzaCurva(d, s, r.Qs);
  // Below curve 0 at 0 Pa: no flow, no speed, no power.
  Estremo basso;
  // With s == 0 the lower end stays all zeros.
  if (s >= 1) basso = {r.Qb, static_cast<double>(d.G[b]), PotenzaCurva(d, b, r.Qb), d.LWA[b]};
  if (pressione > 0 && (s == 0 || r.Qb <= 0)) {
    // Curve s's shut-off scaled by the fan laws to the pressure.
    const double g = d.G[s], chiusura = d.VentC[s];
    if (!(g > 0)) return std::nullopt;
    basso.Q = 0;
    // Example: G 1200, C 400, p 100: N = 1200*sqrt(0.25) = 600, and Pin = PC/8.
    basso.N = chiusura > pressione ? g * std::sqrt(pressione / chiusura) : g;
    basso.Pin = d.PC[s] * std::pow(basso.N / g, 3);
  }
  const double passo = qs - basso.Q;
  PuntoEC p;
  p.N = motore::ConvertiIntero<std::int16_t>(d.G[s] - dq * (d.G[s] - basso.N) / passo);
  p.Pin = motore::S(ps - dq * (ps - basso.Pin) / passo);
  if (s >= 1) {
    p.Lw = motore::S(d.LWA[s] - dq * (d.LWA[s] - basso.Lw) / passo);
    return p;
  }
  // Below curve 0 the sound follows the speed.
  if (p.N <= 0 || d.G[0] <= 0) return std::nullopt;
  p.Lw = motore::S(d.LWA[0] + 55.0 * std::log10(static_cast<double>(p.N) / d.G[0]));
  return p;
}

std::optional<float> TensioneComando(int n, int gRif) {
  // At or below 100 the divisor would be zero or negative.
  if (gRif <= 100) return std::nullopt;
  // Example: gRif 1800, n 950: 850/1700*8.5 + 0.5 = 4.75 V.
  return motore::S(static_cast<double>(n - 100) / static_cast<double>(gRif - 100) * 8.5 + 0.5);
}

// Example: 4.79 becomes 4.7, and -4.79 becomes -4.7.
float TensioneTroncata(float v) { return motore::S(std::trunc(static_cast<double>(v * 10.0f)) / 10.0); }

bool SottoMinimo(std::int32_t minQa, float qr) {
  // The required flow carries the single-precision rounding of its unit
  // conversion: compare within it.
  return static_cast<double>(minQa) > static_cast<double>(qr) * 3600.0 * (1.0 + 1e-6);
}

std::optional<VentilatoreEC> ValutaVentilatoreEC(const catalogo::DatiModello& d, float qr, float pressione,
                                                 const RegoleEC& regole, StatoCorsa& s) {
  // State is written after each search, so it shows how far a rejected model got.
  auto scrivi = [&s](const RicercaEC& r) {
    s.PortataAria = r.PortataAria;
    s.PortataLibera = r.PortataLibera;
    s.CurvaSelezionata = static_cast<std::int16_t>(r.scelta);
  };

  // At zero pressure: the free-running point of the flow.
  const RicercaEC zero = CercaCurva(d, 0, qr, regole.senzaLimiti);
  scrivi(zero);
  if (zero.scelta < 0) return std::nullopt;
  const std::optional<PuntoEC> p1 = Interpola(d, zero, qr, 0);
  if (!p1) return std::nullopt;

  // At the static pressure.
  const RicercaEC lavoro = CercaCurva(d, pressione, qr, regole.senzaLimiti);
  scrivi(lavoro);
  // This catches what ScegliCurva leaves through: a chosen curve 0, or the last tested curve when
  // none was chosen.
  if (!regole.graficoAperto && !regole.senzaLimiti && lavoro.PortataLibera / 3 >= lavoro.PortataAria)
    return std::nullopt;
  if (lavoro.scelta < 0) return std::nullopt;
  const std::optional<PuntoEC> p2 = Interpola(d, lavoro, qr, pressione);
  // The 150 rpm floor applies to the working point only.
  if (!p2 || p2->N < 150) return std::nullopt;

  VentilatoreEC v{*p1, *p2};
  const std::optional<SuonoEC> suono = PotenzaSonora(d, *p1, *p2, pressione, regole.mista);
  if (!suono) return std::nullopt;
  v.Lw = suono->Lw;
  v.suonoMinimo = suono->minimo;

  // Curve 0 is driven on the scale of curve 1.
  s.CurvaSelezionata = static_cast<std::int16_t>(lavoro.scelta == 0 ? 1 : lavoro.scelta);
  // While the chart is open, the reference curve already in the state is kept.
  if (!regole.graficoAperto) s.CurvaRiferimento = s.CurvaSelezionata;
  if (s.CurvaRiferimento < 0 || s.CurvaRiferimento >= kCurveEC) return std::nullopt;
  const std::optional<float> tensione = TensioneComando(p2->N, d.G[s.CurvaRiferimento]);
  if (!tensione) return std::nullopt;
  s.TensioneComando = *tensione;
  v.Tensione = *tensione;
  // Above the reference curve (the chart open on a lower one): a command
  // no installer can set on the 0-10 V signal.
  if (v.Tensione > 9.0f) return std::nullopt;
  return v;
}

}  // namespace unita
