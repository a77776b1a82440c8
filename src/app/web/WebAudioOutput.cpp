// The audio player's output in the browser: the same voices and mixer as on
// the desktop (app/audio/SdlAudio.cpp), pulled by a Web Audio processing node
// instead of an SDL device. Browsers start sound only after a gesture, so the
// audio context is made at the first touch, click or key.
#include <emscripten.h>

#include <vector>

#include "app/audio/SdlAudio.h"
#include "platform/Log.h"

namespace mg {

namespace {

SdlAudio* g_player = nullptr;  // the one player the page's node pulls from
std::vector<float> g_buffer;          // what it pulled last

EM_JS(int, StartBrowserAudio, (int sampleRate, int frames), {
  var Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return 0;
  var start = function() {
    if (Module.mergelingAudio) {
      Module.mergelingAudio.resume();
      return;
    }
    var context = new Context({sampleRate: sampleRate});
    var node = context.createScriptProcessor(frames, 0, 2);
    node.onaudioprocess = function(e) {
      var left = e.outputBuffer.getChannelData(0), right = e.outputBuffer.getChannelData(1);
      var n = left.length;
      var at = Module._mergeling_audio_mix(n) >> 2;
      for (var i = 0; i < n; i++) {
        left[i] = HEAPF32[at + 2 * i];
        right[i] = HEAPF32[at + 2 * i + 1];
      }
    };
    node.connect(context.destination);
    Module.mergelingAudio = context;
  };
  ["touchend", "mousedown", "keydown"].forEach(function(type) {
    document.addEventListener(type, start, {capture: true});
  });
  return 1;
});

}  // namespace

std::unique_ptr<AudioPlayer> SdlAudio::OpenOrSilent() {
  constexpr int kFrames = 2048;
  std::unique_ptr<SdlAudio> audio(new SdlAudio());
  audio->clips_ = SoundSynth::MakeAll();
  if (!StartBrowserAudio(SoundSynth::kSampleRate, kFrames)) {
    Log::Info("this browser has no Web Audio, playing silently");
    return std::make_unique<SilentAudio>();
  }
  audio->device_ = 1;
  g_player = audio.get();
  return audio;
}

SdlAudio::~SdlAudio() {
  if (g_player == this) g_player = nullptr;
}

// One thread: the node's callback runs between frames, never during one.
void SdlAudio::Lock() const {}
void SdlAudio::Unlock() const {}

}  // namespace mg

// Called by the page's audio node: `frames` stereo frames, interleaved.
extern "C" EMSCRIPTEN_KEEPALIVE float* mergeling_audio_mix(int frames) {
  std::vector<float>& g_buffer = mg::g_buffer;
  g_buffer.assign(static_cast<size_t>(frames) * 2, 0.0f);
  if (mg::g_player)
    mg::SdlAudio::Callback(mg::g_player, reinterpret_cast<uint8_t*>(g_buffer.data()),
                           frames * static_cast<int>(2 * sizeof(float)));
  return g_buffer.data();
}
