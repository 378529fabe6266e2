// soundgen OUTDIR: synthesises the game's sound clips as 16-bit mono WAV
// files named after the sound manager's clip fields: a soft button click, a
// coin, a gem, an upgrade chime, a success jingle, a popup whoosh, a
// spinning whirr and its stop, and a calm background loop.
//
// Every clip is made from sines, a few partials and seeded noise, shaped by
// envelopes, given 4 ms fades at both ends (no clicks) and brought to one
// loudness with no peak above -1 dBFS (the background loop 6 dB under the
// effects). The same program always writes the same bytes.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

struct Clip {
  std::string name;
  int rate;
  std::vector<double> samples;
};

// A repeatable noise source in [-1, 1].
class Noise {
 public:
  double Next() {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state_ >> 11) / static_cast<double>(1ULL << 52) - 1.0;
  }

 private:
  std::uint64_t state_ = 0x9E3779B97F4A7C15ULL;
};

double Seconds(int index, int rate) { return static_cast<double>(index) / rate; }

// Attack then exponential decay (time constant `decay` seconds).
double Pluck(double t, double attack, double decay) {
  if (t < 0) return 0;
  const double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
  return rise * std::exp(-t / decay);
}

// A soft tone of a few harmonics, bell-like when `bell` adds inharmonic partials.
double Tone(double freq, double t, bool bell = false) {
  double v = std::sin(kTau * freq * t) + 0.3 * std::sin(kTau * 2 * freq * t) + 0.12 * std::sin(kTau * 3 * freq * t);
  if (bell) v += 0.25 * std::sin(kTau * 2.76 * freq * t) + 0.1 * std::sin(kTau * 5.4 * freq * t);
  return v;
}

double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

Clip Make(std::string name, int rate, double seconds, const std::function<double(double)>& f) {
  Clip clip{std::move(name), rate, {}};
  const int n = static_cast<int>(seconds * rate);
  clip.samples.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) clip.samples[static_cast<std::size_t>(i)] = f(Seconds(i, rate));
  return clip;
}

// A note's contribution: starts at `at`, plucked.
double Struck(double t, double at, double freq, double decay, bool bell = false) {
  const double local = t - at;
  return local < 0 ? 0.0 : Pluck(local, 0.004, decay) * Tone(freq, local, bell);
}

Clip Button() {
  return Make("button", 44100, 0.09, [](double t) {
    const double body = Pluck(t, 0.001, 0.012) * std::sin(kTau * 1400 * t);
    const double thump = Pluck(t, 0.002, 0.02) * std::sin(kTau * 260 * t);
    return body + 0.6 * thump;
  });
}

Clip Coin() {
  return Make("collect_coin", 44100, 0.45, [](double t) {
    return Struck(t, 0.0, Note(14), 0.06, true) + Struck(t, 0.07, Note(19), 0.16, true);  // B5, E6
  });
}

Clip Gem() {
  return Make("collect_gem", 44100, 0.7, [](double t) {
    const double notes[] = {Note(22), Note(26), Note(29), Note(34)};  // G6 B6 D7 G7
    double v = 0;
    for (int i = 0; i < 4; ++i) v += Struck(t, 0.045 * i, notes[i], 0.12 + 0.05 * i);
    return v * (1.0 + 0.15 * std::sin(kTau * 11 * t));  // shimmer
  });
}

Clip UpgradeChime() {
  return Make("upgrade_button", 44100, 0.9, [](double t) {
    const int steps[] = {3, 7, 10, 15};  // C5 E5 G5 C6
    double v = 0;
    for (int i = 0; i < 4; ++i) v += Struck(t, 0.06 * i, Note(steps[i]), 0.35, true);
    return v;
  });
}

Clip SuccessJingle() {
  return Make("powerup_success", 44100, 1.4, [](double t) {
    const int steps[] = {3, 7, 10};  // C5 E5 G5, then a held C6 chord
    double v = 0;
    for (int i = 0; i < 3; ++i) v += Struck(t, 0.11 * i, Note(steps[i]), 0.14);
    for (int s : {15, 10, 7}) v += 0.6 * Struck(t, 0.33, Note(s), 0.45, s == 15);
    return v;
  });
}

Clip PopupWhoosh() {
  Noise noise;
  double low = 0, band = 0;
  return Make("popup", 44100, 0.32, [&](double t) {
    // A resonant filter swept up and back over noise (state-variable form).
    const double sweep = 500 + 2600 * std::sin(std::numbers::pi * std::min(1.0, t / 0.3));
    const double f = 2 * std::sin(std::numbers::pi * sweep / 44100);
    const double q = 0.35;
    const double high = noise.Next() - low - q * band;
    band += f * high;
    low += f * band;
    const double envelope = std::sin(std::numbers::pi * std::min(1.0, t / 0.32));
    return band * envelope * envelope;
  });
}

Clip SpinWhirr() {
  double phase = 0;
  return Make("spin", 44100, 1.3, [&](double t) {
    const double freq = 140 + 60 * std::sin(kTau * 7 * t);
    phase += kTau * freq / 44100;
    const double buzz = std::sin(phase) + 0.35 * std::sin(2 * phase) + 0.15 * std::sin(3 * phase);
    const double tremolo = 0.7 + 0.3 * std::sin(kTau * 14 * t);
    const double envelope = std::min(1.0, t / 0.08) * std::min(1.0, (1.3 - t) / 0.15);
    return buzz * tremolo * envelope;
  });
}

Clip SpinStop() {
  return Make("spinFinish", 44100, 0.9, [](double t) {
    double v = 0;
    // Ticks that slow down, then a ding.
    const double ticks[] = {0.0, 0.07, 0.16, 0.28, 0.43};
    for (double at : ticks) {
      const double local = t - at;
      if (local >= 0) v += 0.8 * Pluck(local, 0.0005, 0.008) * std::sin(kTau * 2200 * local);
    }
    return v + Struck(t, 0.5, Note(15), 0.2, true);
  });
}

// Four bars of soft chords with a plucked line over them, twice (the
// second time with a varied line). The tails of the last notes ring on
// into the first samples, so the clip loops without a seam.
Clip Background() {
  const int rate = 22050;
  const double beat = 60.0 / 76.0;
  const double bar = 4 * beat;
  const double total = 8 * bar;
  const int chords[4][3] = {{-9, -5, -2}, {-12, -9, -5}, {-16, -12, -9}, {-14, -10, -7}};  // C, Am, F, G (low)
  const int melody[16] = {3, 7, 10, 7, 3, 0, 3, 7, -2, 0, 3, 0, -2, 2, 5, 2};
  const auto ring = [](double local) {
    constexpr double kLength = 3.0;
    if (local < 0 || local >= kLength) return 0.0;
    const double tail = std::min(1.0, (kLength - local) / 0.8);
    return Pluck(local, 0.01, 0.5) * tail * tail;
  };
  return Make("background", rate, total, [&](double t) {
    double v = 0;
    const double inPass = std::fmod(t, 4 * bar);
    for (int c = 0; c < 4; ++c) {
      const double local = inPass - c * bar;
      if (local < 0 || local >= bar) continue;
      const double envelope = std::min(1.0, local / 0.4) * std::min(1.0, (bar - local) / 0.6);
      for (int s : chords[c]) v += 0.22 * envelope * std::sin(kTau * Note(s) * local);
    }
    for (int i = 0; i < 32; ++i) {
      const int step = melody[i % 16] + (i >= 16 && i % 4 == 3 ? 2 : 0);
      const double at = i * beat;
      for (double local : {t - at, t - at + total}) {
        const double e = ring(local);
        if (e > 0) v += 0.35 * e * Tone(Note(step), local);
      }
    }
    return v;
  });
}

void FadeEnds(Clip& clip) {
  const std::size_t fade = static_cast<std::size_t>(0.004 * clip.rate);
  const std::size_t n = clip.samples.size();
  for (std::size_t i = 0; i < fade && i < n; ++i) {
    const double g = static_cast<double>(i) / static_cast<double>(fade);
    clip.samples[i] *= g;
    clip.samples[n - 1 - i] *= g;
  }
}

double Peak(const Clip& clip) {
  double peak = 0;
  for (double s : clip.samples) peak = std::max(peak, std::abs(s));
  return peak;
}

// Loudness as the ear hears a short effect: the mean power of its 50 ms
// windows, leaving out the windows more than 20 dB below the loudest one
// (the silence and tails around the sound), as a root mean square.
double Loudness(const Clip& clip) {
  const std::size_t window = std::max<std::size_t>(1, static_cast<std::size_t>(0.05 * clip.rate));
  std::vector<double> powers;
  for (std::size_t start = 0; start < clip.samples.size(); start += window) {
    const std::size_t end = std::min(clip.samples.size(), start + window);
    double sum = 0;
    for (std::size_t i = start; i < end; ++i) sum += clip.samples[i] * clip.samples[i];
    powers.push_back(sum / static_cast<double>(end - start));
  }
  if (powers.empty()) return 0;
  const double gate = *std::max_element(powers.begin(), powers.end()) * 0.01;  // -20 dB in power
  double sum = 0;
  std::size_t kept = 0;
  for (double p : powers) {
    if (p < gate) continue;
    sum += p;
    ++kept;
  }
  return kept ? std::sqrt(sum / static_cast<double>(kept)) : 0;
}

double Decibels(double amplitude) { return amplitude > 0 ? 20.0 * std::log10(amplitude) : -INFINITY; }

void Scale(Clip& clip, double gain) {
  for (double& s : clip.samples) s *= gain;
}

// Every effect is brought to one loudness, the highest at which none of them
// peaks above kPeakLimit; the music under them sits 6 dB lower. Normalising
// by peak instead left a buzzing whirr about 8 dB louder than a chime.
constexpr double kPeakLimit = 0.89;  // -1 dBFS
constexpr double kMusicBelowEffects = 0.5;

void NormaliseLoudness(std::vector<Clip>& clips, const std::string& musicName) {
  double effects = INFINITY;
  for (const Clip& clip : clips) {
    if (clip.name == musicName || Peak(clip) <= 0) continue;
    effects = std::min(effects, Loudness(clip) * kPeakLimit / Peak(clip));
  }
  for (Clip& clip : clips) {
    const double loudness = Loudness(clip);
    if (loudness <= 0) continue;
    const double target = clip.name == musicName ? effects * kMusicBelowEffects : effects;
    Scale(clip, std::min(target / loudness, kPeakLimit / Peak(clip)));
  }
}

void Put16(std::ofstream& out, std::uint16_t v) {
  const char bytes[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
  out.write(bytes, 2);
}
void Put32(std::ofstream& out, std::uint32_t v) {
  Put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
  Put16(out, static_cast<std::uint16_t>(v >> 16));
}

bool WriteWav(const Clip& clip, const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary);
  const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
  out.write("RIFF", 4);
  Put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, static_cast<std::uint32_t>(clip.rate));
  Put32(out, static_cast<std::uint32_t>(clip.rate * 2));
  Put16(out, 2);
  Put16(out, 16);
  out.write("data", 4);
  Put32(out, dataBytes);
  for (double s : clip.samples) {
    const double scaled = std::nearbyint(std::clamp(s, -1.0, 1.0) * 32767.0);
    Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(scaled)));
  }
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: soundgen OUTDIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "soundgen: cannot make %s: %s\n", dir.string().c_str(), ec.message().c_str());
    return 1;
  }
  std::vector<Clip> clips = {Button(), Coin(), Gem(), UpgradeChime(), SuccessJingle(),
                             PopupWhoosh(), SpinWhirr(), SpinStop(), Background()};
  for (Clip& clip : clips)
    if (clip.name != "background") FadeEnds(clip);  // the loop runs on through its ends
  NormaliseLoudness(clips, "background");
  for (const Clip& clip : clips) {
    const std::filesystem::path file = dir / (clip.name + ".wav");
    if (!WriteWav(clip, file)) {
      std::fprintf(stderr, "soundgen: cannot write %s\n", file.string().c_str());
      return 1;
    }
    std::printf("soundgen: %s %.2f s, peak %.1f dBFS, loudness %.1f dBFS\n", file.filename().string().c_str(),
                static_cast<double>(clip.samples.size()) / clip.rate, Decibels(Peak(clip)), Decibels(Loudness(clip)));
  }
  return 0;
}
