// In-memory streams for tests of code that reads and writes std::FILE*.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

// A stream that collects what is written to it; text() flushes and returns it.
class CapturedOutput {
public:
    CapturedOutput() : stream_(open_memstream(&buffer_, &size_)) {}
    ~CapturedOutput() {
        std::fclose(stream_);
        std::free(buffer_);
    }
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;

    std::FILE* stream() { return stream_; }
    std::string text() {
        std::fflush(stream_);
        return std::string(buffer_, size_);
    }

private:
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* stream_;
};

// A stream that reads the given text, then reports end of input.
class ScriptedInput {
public:
    explicit ScriptedInput(std::string text) : text_(std::move(text)) {
        stream_ = text_.empty() ? std::fopen("/dev/null", "r")
                                : fmemopen(text_.data(), text_.size(), "r");
    }
    ~ScriptedInput() { std::fclose(stream_); }
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    std::FILE* stream() { return stream_; }

private:
    std::string text_;
    std::FILE* stream_;
};
