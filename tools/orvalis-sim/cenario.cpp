/*
 * Parses a text scenario into a list of TPasso steps for the simulator. Linhas first splits the
 * text into numbered commands, dropping '#' comments and breaking on newlines and ';', with '}' as
 * a command of its own and '{' closing the command it ends. TAnalisador then walks those commands
 * with one cursor, turning each into steps and calling itself for each 'repetir' block, with
 * m_fechou telling the caller whether its block ended on '}'. Numbers are checked against fixed
 * ranges, and the first bad command stops parsing with a message giving its line number and
 * tokens.
 */
#include "cenario.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

namespace {

// Lowers byte by byte; the cast to unsigned char keeps negative char values out of tolower.
std::string Minusculas(std::string s)
{
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool Inteiro(const std::string& s, long minimo, long maximo, long& valor)
{
    // Rejected here because strtol would read an empty string as 0 and report it consumed.
    if (s.empty())
        return false;
    char* fim = nullptr;
    valor = std::strtol(s.c_str(), &fim, 10);
    // The whole token must be a number, so "12ms" fails; the range is inclusive, so "4096" fails
    // against 0 to 4095, and an overflowing value clamped by strtol also falls outside it.
    return *fim == '\0' && valor >= minimo && valor <= maximo;
}

// Appends to bytes, so several tokens add up in one vector: "0A0B" adds two bytes, 0x0A then 0x0B.
bool Hex(const std::string& token, std::vector<uint8_t>& bytes)
{
    std::string s = token;
    // The prefix is dropped only when digits follow it; "0x" alone stays and fails on 'x'.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
        s = s.substr(2);
    // Each byte needs exactly two digits, so odd lengths are refused.
    if (s.empty() || s.size() % 2 != 0)
        return false;
    for (size_t i = 0; i < s.size(); i += 2) {
        if (!std::isxdigit(static_cast<unsigned char>(s[i])) || !std::isxdigit(static_cast<unsigned char>(s[i + 1])))
            return false;
        bytes.push_back(uint8_t(std::strtol(s.substr(i, 2).c_str(), nullptr, 16)));
    }
    return true;
}

struct TLinha {
    // Source line on which the command starts.
    int numero;
    std::vector<std::string> tokens;
};

// Splits into commands: newlines and ';' end a command; '{' and '}' are tokens of their own.
std::vector<TLinha> Linhas(const std::string& texto)
{
    std::vector<TLinha> linhas;
    // Line of the character being read; a command closed by ';' lets the next one keep the same
    // line.
    int numero = 1;
    TLinha atual{1, {}};
    std::string token;
    bool comentario = false;
    auto fecharToken = [&] {
        if (!token.empty())
            atual.tokens.push_back(token);
        token.clear();
    };
    auto fecharLinha = [&] {
        fecharToken();
        // Empty commands are dropped, so blank lines, comment lines and ";;" give nothing, and no
        // kept command has zero tokens.
        if (!atual.tokens.empty())
            linhas.push_back(atual);
        atual = TLinha{numero, {}};
    };
    for (char c : texto) {
        if (c == '\n') {
            comentario = false;
            fecharLinha();
            ++numero;
            atual.numero = numero;
            continue;
        }
        if (comentario)
            continue;
        if (c == '#') {
            comentario = true;
            continue;
        }
        if (c == ';') {
            fecharLinha();
        } else if (c == '{') {
            fecharToken();
            atual.tokens.push_back("{");
            fecharLinha();
        } else if (c == '}') {
            // '}' closes whatever came before it and stands alone as a command.
            fecharLinha();
            atual.tokens.push_back("}");
            fecharLinha();
        } else if (std::isspace(static_cast<unsigned char>(c)) || c == ',') {
            fecharToken();
        } else {
            token += c;
        }
    }
    fecharLinha();
    return linhas;
}

class TAnalisador {
public:
    explicit TAnalisador(std::vector<TLinha> linhas) : m_linhas(std::move(linhas)) {}

    // Returns true on a '}' with m_fechou set, or at the end of text with it cleared; m_pos is
    // shared by every level of the recursion.
    bool Analisar(std::vector<TPasso>& passos, bool dentroDeBloco, std::string& erro)
    {
        while (m_pos < m_linhas.size()) {
            TLinha linha = m_linhas[m_pos++];
            std::vector<std::string>& t = linha.tokens;
            // t[0] always exists because Linhas keeps no empty command.
            const std::string cmd = Minusculas(t[0]);
            // Records the message and returns false, so each check can end with a single return.
            auto falha = [&](const std::string& texto) {
                std::ostringstream s;
                s << "linha " << linha.numero << " (\"" << Juntar(t) << "\"): " << texto;
                erro = s.str();
                return false;
            };
            long a = 0, b = 0, n = 0;
            if (cmd == "}") {
                if (!dentroDeBloco)
                    return falha("'}' sem 'repetir'");
                m_fechou = true;
                return true;
            } else if (cmd == "solo" || cmd == "contato" || cmd == "contact" || cmd == "ar" || cmd == "voo"
                       || cmd == "flight") {
                if (t.size() != 2 || !Inteiro(t[1], 0, 4095, a))
                    return falha("esperava uma duração em ms de 0 a 4095");
                TPasso p;
                p.tipo = (cmd == "ar" || cmd == "voo" || cmd == "flight") ? TPasso::Ar : TPasso::Solo;
                p.valor = int(a);
                passos.push_back(p);
            } else if (cmd == "salto" || cmd == "jump") {
                if (t.size() != 3 || !Inteiro(t[1], 0, 4095, a) || !Inteiro(t[2], 0, 4095, b))
                    return falha("uso: salto SOLO_MS AR_MS (0 a 4095)");
                AdicionarSalto(passos, int(a), int(b));
            } else if (cmd == "saltos" || cmd == "jumps") {
                // The N jumps become one Repetir step with a ground and an air step as its body; N
                // = 0 adds nothing, unlike "repetir 0", which repeats forever.
                if (t.size() != 4 || !Inteiro(t[1], 0, 1000000, n) || !Inteiro(t[2], 0, 4095, a)
                    || !Inteiro(t[3], 0, 4095, b))
                    return falha("uso: saltos N SOLO_MS AR_MS");
                TPasso r;
                r.tipo = TPasso::Repetir;
                r.valor = int(n);
                AdicionarSalto(r.corpo, int(a), int(b));
                if (n > 0)
                    passos.push_back(r);
            } else if (cmd == "pausa" || cmd == "pause" || cmd == "espera") {
                if (t.size() != 2 || !Inteiro(t[1], 0, 86400000, a))
                    return falha("esperava uma pausa em ms");
                TPasso p;
                p.tipo = TPasso::Pausa;
                p.valor = int(a);
                passos.push_back(p);
            } else if (cmd == "pacote" || cmd == "packet") {
                if (t.size() != 3 || !Inteiro(t[1], 0, 15, a) || !Inteiro(t[2], 0, 4095, b))
                    return falha("uso: pacote TIPO(0-15) W(0-4095)");
                TPasso p;
                p.tipo = TPasso::Bytes;
                // MontarPacote fills the 4 bytes from the type and the value.
                p.valor = 1;  // counted as a packet
                p.bytes.resize(4);
                MontarPacote(int(a), int(b), p.bytes.data());
                passos.push_back(p);
            } else if (cmd == "bytes" || cmd == "raw") {
                TPasso p;
                p.tipo = TPasso::Bytes;
                // All tokens go into one step, so "bytes 01 0203" gives three bytes.
                for (size_t i = 1; i < t.size(); ++i)
                    if (!Hex(t[i], p.bytes))
                        return falha("byte hexadecimal inválido: " + t[i]);
                if (p.bytes.empty())
                    return falha("nenhum byte");
                passos.push_back(p);
            } else if (cmd == "repetir" || cmd == "repeat") {
                if (t.size() < 2 || !Inteiro(t[1], 0, 100000000, n))
                    return falha("uso: repetir N { ... }  (N = 0: para sempre)");
                TPasso r;
                r.tipo = TPasso::Repetir;
                r.valor = int(n);
                // "repetir N {" or "repetir N" with '{' on the next line
                if (t.size() == 2) {
                    // The '{' may also be the next command, alone, as Linhas makes it when the
                    // brace opens the next line.
                    if (m_pos >= m_linhas.size() || m_linhas[m_pos].tokens != std::vector<std::string>{"{"})
                        return falha("faltou '{'");
                    ++m_pos;
                } else if (t.size() != 3 || t[2] != "{") {
                    return falha("uso: repetir N { ... }");
                }
                // Cleared before the block so only that block's own '}' can set it.
                m_fechou = false;
                if (!Analisar(r.corpo, true, erro))
                    return false;
                if (!m_fechou)
                    return falha("faltou '}'");
                if (r.corpo.empty())
                    return falha("bloco vazio");
                // Cleared again so an enclosing block does not see this block's '}' as its own.
                m_fechou = false;
                passos.push_back(r);
            } else if (cmd == "velocidade" || cmd == "speed") {
                char* fim = nullptr;
                // fim is read only when there are two tokens, because the size test short-circuits
                // first; !(f > 0) also refuses NaN.
                const double f = t.size() == 2 ? std::strtod(t[1].c_str(), &fim) : 0;
                if (t.size() != 2 || *fim != '\0' || !(f > 0))
                    return falha("esperava um fator maior que 0 (2 = duas vezes mais rápido)");
                TPasso p;
                p.tipo = TPasso::Velocidade;
                p.fator = f;
                passos.push_back(p);
            } else if (cmd == "silencio" || cmd == "silêncio" || cmd == "silence") {
                TPasso p;
                p.tipo = TPasso::Silencio;
                passos.push_back(p);
            } else if (cmd == "{") {
                return falha("'{' fora de 'repetir'");
            } else {
                return falha("comando desconhecido (veja orvalis-sim --help)");
            }
        }
        m_fechou = false;  // end of text: a block still open is reported by its caller
        return true;
    }

private:
    // A jump is a ground step followed by an air step, in that order.
    static void AdicionarSalto(std::vector<TPasso>& passos, int solo, int ar)
    {
        TPasso s;
        s.tipo = TPasso::Solo;
        s.valor = solo;
        TPasso a;
        a.tipo = TPasso::Ar;
        a.valor = ar;
        passos.push_back(s);
        passos.push_back(a);
    }

    // Rebuilds the command for error messages with single spaces; commas and the original spacing
    // are lost.
    static std::string Juntar(const std::vector<std::string>& t)
    {
        std::string s;
        for (const auto& x : t)
            s += (s.empty() ? "" : " ") + x;
        return s;
    }

    std::vector<TLinha> m_linhas;
    size_t m_pos = 0;
    bool m_fechou = false;
};

}  // namespace

// Top level is not inside a block, so a stray '}' is an error; on failure passos keeps the steps
// parsed before the bad command.
bool AnalisarCenario(const std::string& texto, std::vector<TPasso>& passos, std::string& erro)
{
    TAnalisador analisador(Linhas(texto));
    return analisador.Analisar(passos, false, erro);
}
