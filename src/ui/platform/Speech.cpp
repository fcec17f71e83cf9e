/*
 * Speaks text through eSpeak NG, or counts the samples it would produce. startEspeak fixes the
 * process-wide output mode at its first call, and any later call asking for the other mode returns
 * false. SpeakText lower-cases the text and sends it to an installed test sink or to the audio
 * sink.
 */
#include "ui/platform/Speech.h"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

namespace {

// eSpeak NG keeps one output per process: either the audio device or the
// synthesis callback, chosen at the first use.
enum class EspeakOutput { None, Audio, Samples };
EspeakOutput g_output = EspeakOutput::None;
bool g_usable = false;
qint64 g_samples = 0;

bool startEspeak(EspeakOutput output)
{
    // After the first attempt, whatever its outcome, no new initialisation is tried; a failed
    // first start keeps g_usable false for good.
    if (g_output != EspeakOutput::None)
        return g_usable && g_output == output;
    g_output = output;
    espeak_ng_InitializePath(nullptr);
    if (espeak_ng_Initialize(nullptr) != ENS_OK)
        return false;
    // Synchronous mode makes espeak_ng_Synchronize below return only after the whole text has been
    // spoken or rendered.
    const int mode = ENOUTPUT_MODE_SYNCHRONOUS | (output == EspeakOutput::Audio ? ENOUTPUT_MODE_SPEAK_AUDIO : 0);
    if (espeak_ng_InitializeOutput(espeak_ng_OUTPUT_MODE(mode), 0, nullptr) != ENS_OK)
        return false;
    if (espeak_ng_SetVoiceByName("en") != ENS_OK)
        return false;
    if (output == EspeakOutput::Samples) {
        // A capture-less lambda, usable as the C callback. It adds up each chunk's sample count
        // into g_samples, and returning 0 lets synthesis continue.
        espeak_SetSynthCallback([](short*, int count, espeak_EVENT*) -> int {
            g_samples += count;
            return 0;
        });
    }
    g_usable = true;
    return true;
}

bool synthesize(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // The size passed counts the terminating NUL that constData provides.
    if (espeak_ng_Synthesize(utf8.constData(), std::size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                             nullptr, nullptr)
        != ENS_OK)
        return false;
    return espeak_ng_Synchronize() == ENS_OK;
}

class EspeakSink : public SpeechSink {
public:
    void speak(const QString& text) override
    {
        if (startEspeak(EspeakOutput::Audio))
            synthesize(text);
    }
};

EspeakSink g_espeak;
SpeechSink* g_sink = nullptr;

} // namespace

void SpeakText(const QString& text)
{
    // Example: a 101-character text is dropped without a sound, while one of exactly 100
    // characters is spoken.
    if (text.isEmpty() || text.size() > kMaxSpokenLength)
        return;
    (g_sink ? g_sink : &g_espeak)->speak(text.toLower());
}

void SetSpeechSink(SpeechSink* sink)
{
    // The sink is not owned: the caller keeps it alive while it is installed.
    g_sink = sink;
}

qint64 SynthesizedSampleCount(const QString& text)
{
    if (!startEspeak(EspeakOutput::Samples))
        return 0;
    // Reset before each text, so the count belongs to this text alone; a synthesis failure reports
    // 0.
    g_samples = 0;
    return synthesize(text) ? g_samples : 0;
}
