#include "wavefile/WaveWriter.h"

#include "core/ByteOrder.h"
#include "core/Cp1251.h"
#include "core/File.h"
#include "res/StringTable.h"

#include <new>

namespace tarvik {
namespace {

// Bytes of the file besides the samples and the two texts: head 44, LIST header 8, "INFO" 4,
// two sub-chunk headers 16 and the two terminating zeros.
constexpr std::uint32_t kFixedBytes = 74;

struct InfoTexts {
    std::string software;  // ISFT, file bytes without the terminating zero
    std::string copyright; // ICOP, likewise
};

InfoTexts PrepareTexts() {
    return InfoTexts{EncodeCp1251(SoftwareText()).bytes, EncodeCp1251(kCopyright).bytes};
}

std::uint32_t TextLength(const std::string& s) {
    return static_cast<std::uint32_t>(s.size());
}

// riffSize counts everything after its own field. Like the format it describes it is 32 bits:
// it wraps for waves within a few bytes of 4 GiB.
void SetFixedFields(WaveHeader& h, std::uint32_t dataLength, const InfoTexts& texts) {
    SetPcmTags(h);
    h.riffSize =
        dataLength + TextLength(texts.software) + TextLength(texts.copyright) + kFixedBytes - 8;
}

std::string EncodeHead(const WaveHeader& h, std::uint32_t dataLength) {
    std::string out(WaveHeader::kSize, '\0');
    h.Encode(reinterpret_cast<std::uint8_t*>(out.data()));
    AppendTag(out, "data");
    AppendU32LE(out, dataLength);
    return out;
}

void AppendSubChunk(std::string& out, const char (&id)[5], const std::string& text) {
    AppendTag(out, id);
    AppendU32LE(out, TextLength(text) + 1);
    out += text;
    out.push_back('\0');
}

// No pad byte anywhere: each sub-chunk's size counts its zero, whatever the parity.
std::string EncodeInfoList(const InfoTexts& texts) {
    std::string out;
    AppendTag(out, "LIST");
    AppendU32LE(out, TextLength(texts.software) + TextLength(texts.copyright) + 22);
    AppendTag(out, "INFO");
    AppendSubChunk(out, "ISFT", texts.software);
    AppendSubChunk(out, "ICOP", texts.copyright);
    return out;
}

bool WriteWave(File& file, const WaveView& wave, WaveHeader* fixedFieldsTo) {
    const InfoTexts texts = PrepareTexts();
    WaveHeader header = wave.header;
    SetFixedFields(header, wave.length, texts);
    if (fixedFieldsTo)
        *fixedFieldsTo = header;
    return file.Write(EncodeHead(header, wave.length)) && file.Write(wave.data, wave.length) &&
           file.Write(EncodeInfoList(texts));
}

// Writes `wave`; once the file is open, its header with the fixed fields goes to
// `fixedFieldsTo` as well when one is given.
SaveResult Save(const std::string& path, const WaveView& wave, WaveHeader* fixedFieldsTo) {
    WholeFileWriter writer;
    if (!writer.Open(path))
        return SaveResult::CannotCreate;
    bool written = false;
    try {
        written = WriteWave(writer.Output(), wave, fixedFieldsTo);
    } catch (const std::bad_alloc&) {
        written = false; // no memory for the texts counts as a failed write
    }
    return written && writer.Commit() ? SaveResult::Saved : SaveResult::WriteFailed;
}

} // namespace

std::string SoftwareText() {
    // The software a wave names is the same in every language.
    const std::string_view title = SourceString(IDS_TITLE);
    const auto stop = title.rfind('.');
    return std::string(title.substr(0, stop == std::string_view::npos ? title.size() : stop));
}

SaveResult SaveWave(const std::string& path, const WaveView& wave) {
    return Save(path, wave, nullptr);
}

SaveResult SaveWave(const std::string& path, MeasurementState& state) {
    // The view holds a copy of the header, so the state's may take the fixed fields meanwhile.
    return Save(path, state.View(), &state.header);
}

} // namespace tarvik
