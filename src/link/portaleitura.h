#pragma once
// What the packet decoder and the status check read from the interface's port.
// TBlockSerial is the real one; a byte buffer stands in for it when a capture is replayed.
#include <cstdint>

class IPortaLeitura {
public:
    virtual ~IPortaLeitura() = default;
    virtual bool IsOpen() const = 0;
    virtual int LastError() const = 0;
    // Received bytes not yet read; 0 when the query fails.
    virtual int BytesWaiting() = 0;
    // Reads up to `quantos` bytes that are already waiting; returns how many were read.
    virtual int ReadBytes(uint8_t* destino, int quantos) = 0;
    virtual bool RingIndicator() = 0;
};

// Replays bytes held in memory (a capture file, a test's packets).
class TPortaMemoria : public IPortaLeitura {
public:
    TPortaMemoria(const uint8_t* dados, int tamanho) : m_dados(dados), m_tamanho(tamanho) {}
    bool IsOpen() const override { return true; }
    int LastError() const override { return 0; }
    int BytesWaiting() override { return m_tamanho - m_pos; }
    int ReadBytes(uint8_t* destino, int quantos) override
    {
        int n = 0;
        while (n < quantos && m_pos < m_tamanho)
            destino[n++] = m_dados[m_pos++];
        return n;
    }
    bool RingIndicator() override { return true; }
    void Reiniciar() { m_pos = 0; }

private:
    const uint8_t* m_dados;
    int m_tamanho;
    int m_pos = 0;
};
