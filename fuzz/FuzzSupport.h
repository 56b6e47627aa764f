#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// The entry point libFuzzer calls, and that the replay driver calls for each stored input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

// A broken invariant must stop the run where libFuzzer (and the replay under ctest) sees it, also in a build
// without assertions.
#define FUZZ_CHECK(condition)                                                                                          \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #condition);                     \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)

// Cuts one fuzz input into the pieces a target needs. Every piece is length-prefixed, so that mutations of one
// piece leave the others where they are; a short input gives short or empty pieces, never an error.
class FuzzInput
{
public:
    FuzzInput(const std::uint8_t *data, std::size_t size)
        : m_data(reinterpret_cast<const char *>(data)), m_size(qsizetype(size))
    {}

    bool Empty() const { return m_at >= m_size; }

    std::uint8_t Byte() { return m_at < m_size ? static_cast<std::uint8_t>(m_data[m_at++]) : 0; }

    // A piece of up to 255 bytes, or up to 65535 with a two-byte length.
    QByteArray Piece(bool wide = false)
    {
        qsizetype length = Byte();
        if (wide) {
            length = length << 8 | Byte();
        }
        return Take(length);
    }

    QByteArray Rest() { return Take(m_size - m_at); }

private:
    QByteArray Take(qsizetype length)
    {
        length = qMin(length, m_size - m_at);
        QByteArray bytes(m_data + m_at, length);
        m_at += length;
        return bytes;
    }

    const char *m_data;
    qsizetype m_size;
    qsizetype m_at = 0;
};
