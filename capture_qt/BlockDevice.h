#pragma once
// The device end of the audio source: a write-only QIODevice that the source pushes its data
// into, handing each write on as one block to the sinks attached (the one-buffer recording,
// a stream). It reports every write as done, so the source never sees a failing device for
// data that no sink wants; after RemoveSink returns, that sink gets nothing more.
#include "capture/CaptureService.h"

#include <QIODevice>

#include <mutex>
#include <vector>

namespace tarvik {

class BlockDevice : public QIODevice {
    Q_OBJECT
public:
    explicit BlockDevice(QObject* parent = nullptr);

    void AddSink(BlockSink& sink);
    void RemoveSink(BlockSink& sink);

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    std::mutex mutex_;
    std::vector<BlockSink*> sinks_;
};

} // namespace tarvik
