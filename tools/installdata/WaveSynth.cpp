/*
 * Builds nine short sound effects from arithmetic alone and stores them as wave files. Each
 * generator starts from a silent buffer of doubles and mixes tones and filtered noise into it, so
 * layers add up and may exceed 1.0 on the way. Synthesize looks the generator up by file name,
 * scales the result to a common peak and rounds it to 16 bits. WriteAll runs this for each listed
 * name and hands the samples to WriteWave. Nothing depends on time or a random device, and every
 * noise source starts from a constant seed.
 */
#include "installdata/WaveSynth.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <system_error>

namespace {

constexpr double kPi = 3.14159265358979323846;
// A double on purpose: the sample index divided by it gives fractional seconds, where the integer
// constant would truncate to whole seconds.
constexpr double kRate = TWaveSynth::kSampleRate;

using TBuffer = std::vector<double>;

// Fixed-seed noise, so every build writes the same files.
class TNoise {
 public:
  explicit TNoise(uint32_t seed) : state_(seed) {}
  double Next() {
    // Unsigned arithmetic wraps at 32 bits, which serves as the generator's modulus.
    state_ = state_ * 1664525u + 1013904223u;
    // The low bits of such a generator repeat quickly, so only the upper 24 are used. They span 0
    // to 16777215, which maps to -1.0 up to just below 1.0.
    return static_cast<double>(state_ >> 8) / 8388608.0 - 1.0;
  }

 private:
  uint32_t state_;
};

// The length is fixed here: AddTone and AddNoise never grow the buffer and drop whatever would run
// past its end. Half a second gives 11025 samples.
TBuffer Silence(double seconds) { return TBuffer(static_cast<size_t>(seconds * kRate), 0.0); }

// Adds a tone whose frequency glides from f0 to f1, shaped by an attack and an exponential decay.
void AddTone(TBuffer& buffer, double start, double seconds, double f0, double f1, double amplitude, double attack,
             double decay, const std::vector<double>& harmonics = {1.0}) {
  size_t first = static_cast<size_t>(start * kRate);
  size_t count = static_cast<size_t>(seconds * kRate);
  double phase = 0.0;
  for (size_t i = 0; i < count && first + i < buffer.size(); ++i) {
    double t = i / kRate;
    double f = f0 + (f1 - f0) * (t / seconds);
    // The phase is summed sample by sample, because multiplying a changing frequency by the time
    // would bend the glide away from f0 to f1.
    phase += 2.0 * kPi * f / kRate;
    double envelope = std::min(1.0, t / attack) * std::exp(-t * decay);
    envelope *= std::min(1.0, (seconds - t) / 0.01);  // no click at the end
    double value = 0.0;
    // Entry h sounds at h + 1 times the base frequency, so {1.0, 0.5} is the base tone plus its
    // octave at half strength.
    for (size_t h = 0; h < harmonics.size(); ++h) value += harmonics[h] * std::sin(phase * (h + 1));
    buffer[first + i] += amplitude * envelope * value;
  }
}

// Adds a burst of noise through a one-pole filter: high-pass for hiss, low-pass for thuds.
void AddNoise(TBuffer& buffer, TNoise& noise, double start, double seconds, double amplitude, double decay,
              double smoothing, bool highPass) {
  // The noise source comes in by reference and moves on with each sample, so successive bursts
  // differ. Reordering the calls or changing a length alters the later bursts of that sound too.
  size_t first = static_cast<size_t>(start * kRate);
  size_t count = static_cast<size_t>(seconds * kRate);
  double low = 0.0;
  for (size_t i = 0; i < count && first + i < buffer.size(); ++i) {
    double t = i / kRate;
    double white = noise.Next();
    // A running average that moves towards the new sample by the given fraction. A small fraction
    // leaves a duller low part; subtracting that part from the input keeps the sharp remainder.
    low += (white - low) * smoothing;
    double value = highPass ? white - low : low;
    double envelope = std::exp(-t * decay) * std::min(1.0, (seconds - t) / 0.005);
    buffer[first + i] += amplitude * envelope * value;
  }
}

TBuffer Click() {
  TBuffer buffer = Silence(0.06);
  TNoise noise(7);
  AddNoise(buffer, noise, 0.0, 0.012, 0.9, 400.0, 0.3, true);
  AddTone(buffer, 0.0, 0.02, 1800.0, 1200.0, 0.5, 0.0005, 250.0);
  return buffer;
}

// A rattle of cracks running into a hiss.
TBuffer Trcss() {
  TBuffer buffer = Silence(0.45);
  TNoise noise(11);
  // The cracks start 28 ms apart and last 20 ms, leaving gaps of 8 ms that keep them separate. The
  // sixth ends at 0.16 s, just before the hiss starts.
  for (int i = 0; i < 6; ++i) AddNoise(buffer, noise, i * 0.028, 0.02, 0.8, 180.0, 0.5, false);
  AddNoise(buffer, noise, 0.17, 0.28, 0.6, 9.0, 0.15, true);
  return buffer;
}

// A voiced "wooow" that swells and falls.
TBuffer Woow() {
  TBuffer buffer = Silence(0.7);
  AddTone(buffer, 0.0, 0.7, 220.0, 330.0, 0.5, 0.15, 1.0, {1.0, 0.6, 0.3, 0.1});
  AddTone(buffer, 0.0, 0.7, 440.0, 560.0, 0.08, 0.2, 1.5);
  return buffer;
}

// "Ha-ha-ha-ha", each burst a little lower.
TBuffer Laugh() {
  TBuffer buffer = Silence(0.95);
  TNoise noise(23);
  for (int i = 0; i < 5; ++i) {
    double start = i * 0.18;
    // Pitches run 320, 295, 270, 245 and 220 Hz, and each burst also sinks by a tenth while it
    // sounds.
    double pitch = 320.0 - i * 25.0;
    AddTone(buffer, start, 0.12, pitch, pitch * 0.9, 0.45, 0.01, 8.0, {1.0, 0.7, 0.5, 0.3, 0.15});
    AddNoise(buffer, noise, start, 0.03, 0.25, 60.0, 0.3, true);  // the breathy "h"
  }
  return buffer;
}

// Two falling notes: "uh" then a longer "oh".
TBuffer UhOh() {
  TBuffer buffer = Silence(0.62);
  AddTone(buffer, 0.0, 0.2, 520.0, 500.0, 0.55, 0.02, 3.0, {1.0, 0.4, 0.15});
  AddTone(buffer, 0.24, 0.38, 390.0, 330.0, 0.55, 0.03, 3.0, {1.0, 0.4, 0.15});
  return buffer;
}

// Bursts of sharp noise with high ringing shards.
TBuffer GlassBreak() {
  TBuffer buffer = Silence(0.9);
  TNoise noise(31);
  const double bursts[] = {0.0, 0.07, 0.16, 0.3, 0.45};
  for (size_t i = 0; i < std::size(bursts); ++i) {
    AddNoise(buffer, noise, bursts[i], 0.25, i == 0 ? 0.9 : 0.45, 25.0, 0.6, true);
    for (int shard = 0; shard < 3; ++shard) {
      // The remainder scatters the shards without random numbers: burst 0 gives steps 0, 5 and 3,
      // thus 2600, 9100 and 6500 Hz. The highest step, 6, gives 10400 Hz, gliding to 10504, still
      // under the 11025 Hz that this sample rate can carry.
      double frequency = 2600.0 + 1300.0 * ((i * 3 + shard * 5) % 7);
      AddTone(buffer, bursts[i] + shard * 0.01, 0.3, frequency, frequency * 1.01, 0.12, 0.001, 18.0);
    }
  }
  return buffer;
}

// A struck piano chord (C major) with a bright attack and a long decay.
TBuffer Piano() {
  TBuffer buffer = Silence(1.3);
  const double notes[] = {261.63, 329.63, 392.0, 523.25};
  for (size_t i = 0; i < std::size(notes); ++i) {
    // Each string enters 15 ms after the one before and is shorter by the same amount, so all four
    // end together with the buffer.
    AddTone(buffer, i * 0.015, 1.3 - i * 0.015, notes[i], notes[i], 0.22, 0.004, 2.8, {1.0, 0.5, 0.25, 0.12, 0.06});
  }
  return buffer;
}

// The sad trombone: three falling notes, the last one long and wobbling.
TBuffer BoneWah() {
  TBuffer buffer = Silence(1.45);
  const double notes[] = {293.66, 277.18, 261.63};
  for (int i = 0; i < 3; ++i) {
    AddTone(buffer, i * 0.3, 0.28, notes[i], notes[i] * 0.98, 0.4, 0.03, 2.0, {1.0, 0.8, 0.6, 0.4, 0.2});
  }
  // The long closing note follows the three from the loop. It has its own loop because AddTone can
  // only glide in a straight line and this pitch also wavers.
  size_t first = static_cast<size_t>(0.9 * kRate);
  size_t count = static_cast<size_t>(0.55 * kRate);
  double phase = 0.0;
  for (size_t i = 0; i < count && first + i < buffer.size(); ++i) {
    double t = i / kRate;
    // The pitch sinks by 8 percent per second, from 246.94 to about 236 Hz over the note, while a
    // 6 Hz wobble moves it 2.5 percent either way.
    double f = 246.94 * (1.0 - 0.08 * t) * (1.0 + 0.025 * std::sin(2.0 * kPi * 6.0 * t));
    phase += 2.0 * kPi * f / kRate;
    double envelope = std::min(1.0, t / 0.03) * std::min(1.0, (0.55 - t) / 0.15);
    double value = std::sin(phase) + 0.8 * std::sin(2 * phase) + 0.6 * std::sin(3 * phase) + 0.4 * std::sin(4 * phase);
    buffer[first + i] += 0.4 * envelope * value;
  }
  return buffer;
}

// The bugle's "charge": a rising arpeggio ending on a held high note.
TBuffer Charge() {
  TBuffer buffer = Silence(1.1);
  const double notes[] = {392.0, 523.25, 659.25, 783.99};
  const double starts[] = {0.0, 0.14, 0.28, 0.42};
  const double lengths[] = {0.13, 0.13, 0.13, 0.68};
  for (int i = 0; i < 4; ++i) {
    // The last note decays more slowly than the others and fills the buffer exactly: 0.42 + 0.68 =
    // 1.1 s.
    AddTone(buffer, starts[i], lengths[i], notes[i], notes[i], 0.4, 0.01, i == 3 ? 1.5 : 4.0, {1.0, 0.5, 0.35, 0.2});
  }
  return buffer;
}

// The keys must match SoundNames, which keeps its own list because a map iterates alphabetically.
// A name listed there without a generator here would yield a wave file with no samples.
const std::map<std::string, std::function<TBuffer()>>& Generators() {
  static const std::map<std::string, std::function<TBuffer()>> generators = {
      {"trcss.wav", Trcss}, {"woow.wav", Woow},          {"laugh.wav", Laugh},
      {"uh_oh.wav", UhOh},  {"glasbrk.wav", GlassBreak}, {"piano.wav", Piano},
      {"click.wav", Click}, {"bonewah.wav", BoneWah},    {"charge.wav", Charge}};
  return generators;
}

// Shifting the value makes the byte order independent of the machine: 22050 in four bytes becomes
// 22 56 00 00 in hex.
void PutLittleEndian(std::ofstream& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

const std::vector<std::string>& TWaveSynth::SoundNames() {
  static const std::vector<std::string> names = {"trcss.wav", "woow.wav",  "laugh.wav",   "uh_oh.wav", "glasbrk.wav",
                                                 "piano.wav", "click.wav", "bonewah.wav", "charge.wav"};
  return names;
}

std::vector<int16_t> TWaveSynth::Synthesize(const std::string& name) {
  auto found = Generators().find(name);
  if (found == Generators().end()) return {};
  TBuffer buffer = found->second();
  double peak = 0.0;
  for (double value : buffer) peak = std::max(peak, std::abs(value));
  // The loudest sample lands at 0.8 of full scale, about 26214, so the conversion to 16 bits
  // cannot overflow. A silent or empty buffer gets scale 0 instead of a division by zero.
  double scale = peak > 0.0 ? 0.8 / peak : 0.0;  // every sound at the same loudness
  std::vector<int16_t> samples;
  samples.reserve(buffer.size());
  for (double value : buffer) samples.push_back(static_cast<int16_t>(std::lround(value * scale * 32767.0)));
  return samples;
}

bool TWaveSynth::WriteWave(const std::filesystem::path& file, const std::vector<int16_t>& samples) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 1000 samples are 2000 data bytes, so 2036
  // stands here and the file has 2044.
  PutLittleEndian(out, 36 + dataBytes, 4);
  out.write("WAVE", 4);
  out.write("fmt ", 4);
  PutLittleEndian(out, 16, 4);  // chunk size
  PutLittleEndian(out, 1, 2);   // PCM
  PutLittleEndian(out, 1, 2);   // mono
  PutLittleEndian(out, kSampleRate, 4);
  PutLittleEndian(out, kSampleRate * 2, 4);  // bytes per second
  PutLittleEndian(out, 2, 2);                // bytes per frame
  PutLittleEndian(out, 16, 2);               // bits per sample
  out.write("data", 4);
  PutLittleEndian(out, dataBytes, 4);
  for (int16_t sample : samples) PutLittleEndian(out, static_cast<uint16_t>(sample), 2);
  // Stream errors stick, so this one test after the flush also reports a failure of any earlier
  // write.
  return static_cast<bool>(out.flush());
}

bool TWaveSynth::WriteAll(const std::filesystem::path& folder, std::string& error) {
  std::error_code created;
  // The error code only keeps this call from throwing. A folder that could not be made shows up as
  // a failure to write the first file.
  std::filesystem::create_directories(folder, created);
  for (const std::string& name : SoundNames()) {
    // Stops at the first failure; files already written stay in the folder.
    if (!WriteWave(folder / name, Synthesize(name))) {
      error = "cannot write " + (folder / name).string();
      return false;
    }
  }
  return true;
}
