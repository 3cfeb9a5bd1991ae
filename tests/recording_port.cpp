/*
 * Plays the part of the calculator's screens in memory, so that tests can feed it input and
 * inspect what was done to it. Field texts, captions and label visibility live in maps, while
 * field reads, caption and visibility changes, messages and screen switches also append a line to
 * one shared log in call order. Tests can therefore check either the final state or the sequence
 * of steps. Captions and visibility are keyed by screen and name, fields by name alone.
 */
#include "recording_port.h"

namespace test {

namespace {
std::string key(calc::Screen screen, std::string_view name)
{
    return std::string(calc::screenName(screen)) + "." + std::string(name);
}
} // namespace

// Returns a fresh map on each call, so changing one copy leaves the defaults intact. The texts mix
// points and commas on purpose of the reader's input rules: "1,36" and "21." stay as typed.
std::map<std::string, std::string> defaultFieldTexts()
{
    return {{"Text8", "8.0"},   {"Text10", "1,36"},
            {"Text1", "1.0"},   {"Text2", "4.6"},   {"Text3", "1"},     {"Text4", "5,7"},
            {"Text5", "1,0"},   {"Text6", "1.0"},   {"Text7", "0.25"},
            {"Text11", "1.25"}, {"Text12", "2.9"},  {"Text13", "2.9"},  {"Text14", "0.6"},
            {"Text15", "1.0"},  {"Text16", "0.38"}, {"Text17", "0.38"},
            {"Text9", "21."},   {"Text18", "8"},    {"Text19", "8"},    {"Text20", "80"},
            {"Text21", "60"},   {"Text22", "80"},   {"Text24", "20"}};
}

RecordingPort::RecordingPort() : fields(defaultFieldTexts())
{
    // Seeded directly rather than through setCaption, so the log gets no entry. The trailing blank
    // separates text appended later.
    captions["Form3.Label1"] = "Программа в разработке !Расчет при скорости потока ";
    visible["Form1.Label29"] = false;
}

std::string RecordingPort::fieldText(calc::Screen screen, std::string_view field)
{
    // The read is logged even when the field is unknown and yields an empty string. The screen
    // appears only in the log; the lookup ignores it.
    log.push_back("read " + key(screen, field));
    const auto it = fields.find(std::string(field));
    return it == fields.end() ? std::string() : it->second;
}

std::string RecordingPort::caption(calc::Screen screen, std::string_view label)
{
    return captionOf(key(screen, label));
}

void RecordingPort::setCaption(calc::Screen screen, std::string_view label, std::string_view text)
{
    log.push_back("caption " + key(screen, label) + " = \"" + std::string(text) + "\"");
    captions[key(screen, label)] = std::string(text);
}

void RecordingPort::appendToCaption(calc::Screen screen, std::string_view label, std::string_view text)
{
    // The old text is fetched without a log entry, and setCaption then logs the whole new caption,
    // not just the added part.
    setCaption(screen, label, captionOf(key(screen, label)) + std::string(text));
}

void RecordingPort::setLabelVisible(calc::Screen screen, std::string_view label, bool isVisible)
{
    log.push_back("visible " + key(screen, label) + " = " + (isVisible ? "true" : "false"));
    visible[key(screen, label)] = isVisible;
}

void RecordingPort::showMessage(std::string_view title, std::string_view text)
{
    log.push_back("message [" + std::string(title) + "] \"" + std::string(text) + "\"");
    // Runs after the message is logged, so a handler already finds it there. It receives the text
    // without the title.
    if (onMessage) onMessage(std::string(text));
}

void RecordingPort::showScreen(calc::Screen screen)
{
    // Only the log changes; no record is kept of which screen is showing.
    log.push_back("show " + std::string(calc::screenName(screen)));
}

void RecordingPort::hideScreen(calc::Screen screen)
{
    log.push_back("hide " + std::string(calc::screenName(screen)));
}

std::string RecordingPort::captionOf(const std::string &k) const
{
    // find, unlike operator[], works on a const map and adds no empty entry for an unknown key.
    const auto it = captions.find(k);
    return it == captions.end() ? std::string() : it->second;
}

bool RecordingPort::warningVisible() const
{
    const auto it = visible.find("Form1.Label29");
    return it != visible.end() && it->second;
}

std::vector<std::string> RecordingPort::messages() const
{
    std::vector<std::string> out;
    for (const auto &line : log)
        if (line.rfind("message ", 0) == 0) out.push_back(line);
    return out;
}

} // namespace test
