// orvalis-sim: the jump interface on a pseudo-terminal, for demonstrations and tests.
#include "cenario.h"

#include <atomic>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <poll.h>
#include <pty.h>
#include <sstream>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

// Set only by AoSinal; every wait and write loop polls it so that Ctrl+C, SIGTERM or SIGHUP ends
// them and main still reaches the summary and the link removal.
volatile sig_atomic_t g_parar = 0;

// Installed for SIGINT, SIGTERM and SIGHUP; it only raises the flag, leaving all cleanup to main.
void AoSinal(int)
{
    g_parar = 1;
}

const char* const kAjuda = R"AJUDA(orvalis-sim - simulador da interface de saltos (tapete de contato / barreira óptica)

Cria um pseudo-terminal, liga o seu lado escravo a um caminho fixo (um link simbólico) e
envia por ele os pacotes que a interface envia. No Orvalis, escolha esse caminho como porta
serial (Comunicação) e use o programa como se a interface estivesse ligada.

Uso:
  orvalis-sim [opções] [COMANDO...]

Cada COMANDO da linha de comando é uma linha de cenário (veja abaixo). Sem cenário e sem
atalhos, envia 10 saltos (solo 250 ms, ar 480 ms) com 1 s de pausa entre eles.

Opções:
  -l, --link CAMINHO     link a criar para a porta (padrão /tmp/orvalis-sim0); um link
                         antigo no mesmo caminho é substituído; outro tipo de arquivo, não
  -c, --cenario ARQUIVO  lê o cenário de um arquivo ("-" = entrada padrão)
  -s, --saltos N         atalho: N saltos (com --solo, --ar e --intervalo)
      --solo MS          tempo de contato de cada salto do atalho (padrão 250)
      --ar MS            tempo de voo de cada salto do atalho (padrão 480)
      --intervalo MS     pausa depois de cada salto do atalho (padrão 1000)
  -v, --velocidade F     o tempo corre F vezes mais rápido (padrão 1 = tempo real;
                         0 = sem esperas, tudo o mais rápido possível)
  -r, --repetir N        repete o cenário inteiro N vezes (0 = para sempre; padrão 1)
      --silencio         não envia nada: a porta existe, mas a interface fica muda
      --taxa-maxima      envia pacotes sem parar à taxa da linha (57600 baud, 8N1 =
                         1440 pacotes/s): tipos 2 e 1 alternados, w = número do pacote
                         (0-4095, cíclico); bytes que não cabem na fila são perdidos e contados
      --baud B           taxa da linha para --taxa-maxima (padrão 57600)
      --duracao S        com --taxa-maxima: para depois de S segundos (padrão: nunca)
      --esperar          espera uma linha na entrada padrão (Enter) antes de começar
      --esperar-leitor   espera um programa abrir e configurar a porta antes de começar
      --sair             termina quando o cenário acaba (padrão: mantém a porta aberta até
                         Ctrl+C, para o programa não ver a interface sumir)
  -q, --quieto           não mostra cada pacote enviado
  -h, --help             esta ajuda

Cenário (um comando por linha, ou separados por ";"; "#" inicia um comentário):
  solo MS            contato de MS ms; ao terminar, envia o pacote tipo 2 com w = MS
  ar MS              voo de MS ms; ao terminar (aterrissagem), envia o pacote tipo 1, w = MS
  salto SOLO AR      "solo SOLO" seguido de "ar AR"
  saltos N SOLO AR   N saltos iguais
  pausa MS           MS ms sem enviar nada (o atleta parado sobre o tapete)
  pacote TIPO W      um pacote de qualquer tipo (0-15) com w (0-4095), enviado na hora
  bytes HEX...       bytes quaisquer, enviados na hora (pacotes malformados, lixo)
  repetir N { ... }  repete os comandos entre chaves N vezes (0 = para sempre)
  velocidade F       daqui em diante o tempo corre F vezes mais rápido
  silencio           não envia mais nada (a porta continua até o programa ser parado)
  Duração de 0 a 4095 ms (w tem 12 bits). Pacote: FF FF wlo (tipo<<4 | whi).
  Tipo 1 = tempo de voo que acabou de terminar; tipo 2 = tempo de contato.

Exemplos:
  orvalis-sim --link /tmp/orvalis-sim0 --saltos 10 --solo 250 --ar 480
  orvalis-sim -l /tmp/orvalis-sim0 "salto 200 500" "pausa 3000" "salto 180 520"
  orvalis-sim -l /tmp/orvalis-sim0 -v 10 --sair "saltos 30 220 450"
  orvalis-sim -l /tmp/orvalis-sim0 "repetir 0 { salto 250 480; pausa 1500 }"
  orvalis-sim -l /tmp/orvalis-sim0 "salto 250 480" "bytes FF 00 12" "salto 250 480"
  orvalis-sim -l /tmp/orvalis-sim0 --silencio
  orvalis-sim -l /tmp/orvalis-sim0 --taxa-maxima --duracao 30 --sair
  orvalis-sim -l /tmp/orvalis-sim0 -c meu-teste.txt

Arquivo de cenário de exemplo:
  # aquecimento
  saltos 3 300 400
  pausa 2000
  repetir 5 {
    salto 200 520
    pausa 1000
  }
  ar 90        # voo curto demais para ser salto

Ao começar mostra "orvalis-sim: porta CAMINHO (DISPOSITIVO)". Ctrl+C (ou SIGTERM) encerra e
remove o link. Código de saída: 0 normal, 2 erro de uso ou de cenário, 1 falha do sistema.
)AJUDA";

// Defaults when an option is absent; saltos = -1 means the jump shortcut was not asked for, and
// duracao = -1 means --taxa-maxima runs with no time limit.
struct TOpcoes {
    std::string link = "/tmp/orvalis-sim0";
    std::string arquivoCenario;
    std::vector<std::string> comandos;
    long saltos = -1;
    int solo = 250, ar = 480, intervalo = 1000;
    double velocidade = 1.0;
    long repetir = 1;
    bool silencio = false, taxaMaxima = false, esperar = false, esperarLeitor = false;
    bool sair = false, quieto = false;
    long baud = 57600;
    double duracao = -1;
};

// Returns 2, which each caller returns from main as the exit code for a usage or scenario error.
int ErroUso(const std::string& texto)
{
    std::fprintf(stderr, "orvalis-sim: %s\n(orvalis-sim --help mostra o uso)\n", texto.c_str());
    return 2;
}

// Accepts only a non-empty string that strtol consumes entirely, without overflow and inside
// [minimo, maximo]; "12x" fails because fim stops at 'x'. v is written even when the result is
// false.
bool LerInteiro(const char* s, long minimo, long maximo, long& v)
{
    char* fim = nullptr;
    errno = 0;
    v = std::strtol(s, &fim, 10);
    return *s && *fim == '\0' && errno == 0 && v >= minimo && v <= maximo;
}

// Rejects trailing text, values below minimo, and "inf"/"nan" through isfinite.
bool LerReal(const char* s, double minimo, double& v)
{
    char* fim = nullptr;
    v = std::strtod(s, &fim);
    return *s && *fim == '\0' && std::isfinite(v) && v >= minimo;
}

// --- time

double Agora()
{
    // CLOCK_MONOTONIC, so changing the wall clock does not shift the schedule.
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Sleeps until the monotonic instant `alvo` (s); false when asked to stop.
bool DormirAte(double alvo)
{
    // Sleeps in slices of at most 0.2 s so a stop request is seen quickly; with 0.35 s left it
    // sleeps 0.2 s, then 0.15 s, then returns true.
    for (;;) {
        if (g_parar)
            return false;
        const double falta = alvo - Agora();
        if (falta <= 0)
            return true;
        timespec t;
        const double passo = falta > 0.2 ? 0.2 : falta;
        // passo is at most 0.2 here, so tv_sec is 0 and the whole value goes into tv_nsec.
        t.tv_sec = time_t(passo);
        t.tv_nsec = long((passo - double(t.tv_sec)) * 1e9);
        nanosleep(&t, nullptr);
    }
}

// --- the port

struct TPorta {
    // Written to by this process; it is made non-blocking in main.
    int mestre = -1;
    // Kept open so the reader's line settings (EsperarLeitor) and its unread byte count (Escoar)
    // can be queried.
    int escravo = -1;
    std::string dispositivo;
    std::string link;
    // Set only by CriarLink; RemoverLink does nothing while it is false.
    bool linkCriado = false;
    // pacotes counts whole packets; bytes is added to by EscreverTudo only after a complete write;
    // perdidos is only updated by TaxaMaxima.
    long long pacotes = 0, bytes = 0, perdidos = 0;
};

// lstat examines the link itself, not its target, so a dangling old link is still found and
// replaced. Any other kind of file at the path makes it fail. p.dispositivo must already be set,
// because it becomes the link's target.
bool CriarLink(TPorta& p, const std::string& caminho, std::string& erro)
{
    struct stat st;
    if (lstat(caminho.c_str(), &st) == 0) {
        if (!S_ISLNK(st.st_mode)) {
            erro = caminho + " já existe e não é um link simbólico: não vou substituí-lo";
            return false;
        }
        if (unlink(caminho.c_str()) != 0) {
            erro = "não consegui remover o link antigo " + caminho + ": " + std::strerror(errno);
            return false;
        }
    }
    if (symlink(p.dispositivo.c_str(), caminho.c_str()) != 0) {
        erro = "não consegui criar o link " + caminho + ": " + std::strerror(errno);
        return false;
    }
    p.link = caminho;
    p.linkCriado = true;
    return true;
}

// Deletes the link only while it still points at this process's device, so a link that something
// else has since pointed elsewhere is left in place. readlink adds no terminator, hence the size -
// 1 and alvo[n] = '\0'.
void RemoverLink(TPorta& p)
{
    if (!p.linkCriado)
        return;
    char alvo[512];
    const ssize_t n = readlink(p.link.c_str(), alvo, sizeof alvo - 1);
    if (n > 0) {
        alvo[n] = '\0';
        if (p.dispositivo == alvo)  // only our own link
            unlink(p.link.c_str());
    }
    // Cleared in every case, so a second call does nothing.
    p.linkCriado = false;
}

// Writes everything (waiting for room); false when asked to stop or on failure.
bool EscreverTudo(TPorta& p, const uint8_t* b, size_t n)
{
    // The master is non-blocking, so a write can be partial or fail with EAGAIN. The loop resumes
    // from feito and waits for room between tries. Bytes are counted only once everything is
    // written; an early false adds nothing.
    size_t feito = 0;
    while (feito < n) {
        if (g_parar)
            return false;
        const ssize_t r = write(p.mestre, b + feito, n - feito);
        if (r > 0) {
            feito += size_t(r);
            continue;
        }
        if (r < 0 && errno != EAGAIN && errno != EINTR) {
            std::fprintf(stderr, "orvalis-sim: falha ao escrever: %s\n", std::strerror(errno));
            return false;
        }
        // The 100 ms poll timeout limits how long a reader that never drains can delay noticing
        // g_parar.
        pollfd pfd{p.mestre, POLLOUT, 0};
        poll(&pfd, 1, 100);
    }
    p.bytes += static_cast<long long>(n);
    return true;
}

// --- playing

const char* const kAr = "ar (voo)   ";
// Both labels have the same width so the columns line up. Mostrar compares the pointer against
// kAr, not the text, to decide whether to print a height.
const char* const kSolo = "solo       ";

// Plays parsed steps in time. relogio accumulates the scheduled end of each step rather than being
// restarted from "now", so time spent writing and printing does not make the schedule drift.
struct TReprodutor {
    TPorta& porta;
    const TOpcoes& op;
    double velocidade;
    double relogio;  // monotonic instant of the end of the previous step
    // Once a Silencio step sets it, every nested Executar returns at once, and main stops
    // repeating the scenario.
    bool silencio = false;

    // Advances the schedule by ms scaled by the speed: at velocidade 10, "ar 480" moves relogio
    // 0.048 s ahead. A speed of 0 skips the wait and only realigns relogio to now.
    bool Esperar(int ms)
    {
        if (velocidade <= 0) {
            relogio = Agora();
            return !g_parar;
        }
        relogio += double(ms) / 1000.0 / velocidade;
        const double agora = Agora();
        // More than 1 s behind, the schedule restarts from now. Otherwise the following steps
        // would be sent back to back until it caught up.
        if (relogio < agora - 1.0)
            relogio = agora;  // fell behind (blocked writes): don't rush to catch up
        return DormirAte(relogio);
    }

    // A negative w omits the millisecond field; the bytes are printed as space-separated hex.
    void Mostrar(const char* oque, const uint8_t* b, size_t n, int w)
    {
        if (op.quieto)
            return;
        std::printf("%s", oque);
        if (w >= 0)
            std::printf(" %4d ms", w);
        std::printf("  [");
        for (size_t i = 0; i < n; ++i)
            std::printf(i ? " %02X" : "%02X", b[i]);
        std::printf("]");
        // Only the pointer kAr matches, so heights appear only for flight packets over 100 ms.
        if (oque == kAr && w > 100) {  // what the program will compute: h = g t^2 / 8
            char altura[32];
            // For w = 480: 480 * 480 * 1.22625 / 10000 = 28.2528, printed as "28.3".
            std::snprintf(altura, sizeof altura, "%.1f", double(w) * double(w) * 1.22625 / 10000.0);
            // Switches to a decimal comma, giving "28,3".
            for (char* c = altura; *c; ++c)
                if (*c == '.')
                    *c = ',';
            std::printf("  altura %s cm", altura);
        }
        std::printf("\n");
        std::fflush(stdout);
    }

    // Recursive for Repetir bodies. It returns false when a stop was requested or a write failed,
    // and true when the list ends or a Silencio step was reached.
    bool Executar(const std::vector<TPasso>& passos)
    {
        for (const TPasso& p : passos) {
            // Also catches silencio set by a nested body. It returns false only when stopping.
            if (g_parar || silencio)
                return !g_parar;
            switch (p.tipo) {
            case TPasso::Solo:
            case TPasso::Ar: {
                // Waits first and sends afterwards: the packet marks the end of the contact or
                // flight, with w equal to the duration just waited.
                if (!Esperar(p.valor))
                    return false;
                uint8_t b[4];
                const bool ar = p.tipo == TPasso::Ar;
                // Builds the 4-byte packet into b: the flight packet for Ar, the contact packet
                // for Solo.
                MontarPacote(ar ? kPacoteVoo : kPacoteContato, p.valor, b);
                if (!EscreverTudo(porta, b, 4))
                    return false;
                ++porta.pacotes;
                Mostrar(ar ? kAr : kSolo, b, 4, p.valor);
                break;
            }
            case TPasso::Pausa:
                if (!Esperar(p.valor))
                    return false;
                break;
            case TPasso::Bytes:
                // Raw bytes go out without waiting. Pulling a past relogio up to now makes the
                // next wait count from this send, instead of being shortened by time already
                // elapsed.
                relogio = Agora() > relogio ? Agora() : relogio;
                if (!EscreverTudo(porta, p.bytes.data(), p.bytes.size()))
                    return false;
                // valor 1 marks a step written with "pacote", which counts as a packet; plain
                // "bytes" does not.
                if (p.valor == 1)
                    ++porta.pacotes;
                Mostrar(p.valor == 1 ? "pacote     " : "bytes      ", p.bytes.data(), p.bytes.size(), -1);
                break;
            case TPasso::Repetir:
                // A count of 0 never ends on its own; only a stop request, a write failure or
                // silence leaves the loop.
                for (long i = 0; p.valor == 0 || i < p.valor; ++i) {
                    const long long antes = porta.bytes;
                    const double inicio = Agora();
                    if (!Executar(p.corpo))
                        return false;
                    if (silencio)
                        return true;
                    // Without this, a body that sends nothing and takes no time (for example,
                    // pauses at speed 0) would spin the CPU; 10 ms is slept per round.
                    if (porta.bytes == antes && Agora() - inicio < 0.001)
                        DormirAte(Agora() + 0.01);  // a block that sends nothing and takes no time
                }
                break;
            case TPasso::Velocidade:
                // The speed persists after this step, including later repetitions of the whole
                // scenario, because main reuses the same player.
                velocidade = p.fator;
                break;
            case TPasso::Silencio:
                silencio = true;
                return true;
            }
        }
        return true;
    }
};

// Full line rate: packet n has type 2 (n even) or 1 (n odd) and w = n mod 4096.
void TaxaMaxima(TPorta& p, const TOpcoes& op)
{
    // At 57600 baud: 57600 / 10 / 4 = 1440 packets of 4 bytes per second.
    const double pacotesPorSegundo = double(op.baud) / 10.0 / 4.0;  // 8N1: 10 bits a byte
    const double inicio = Agora();
    long long n = 0;
    std::vector<uint8_t> bloco;
    while (!g_parar) {
        const double agora = Agora();
        if (op.duracao >= 0 && agora - inicio >= op.duracao)
            break;
        double decorrido = agora - inicio;
        if (op.duracao >= 0 && decorrido > op.duracao)
            decorrido = op.duracao;
        // Total packets that should have been sent since the start; after 0.5 s at 1440/s that is
        // 720. The loop below builds every packet that is overdue since the previous round.
        const long long devidos = (long long)(decorrido * pacotesPorSegundo);
        bloco.clear();
        const long long primeiro = n;
        for (; n < devidos; ++n) {
            uint8_t b[4];
            // Even n gives type 2 and odd n type 1; w wraps after 4095.
            MontarPacote((n % 2 == 0) ? 2 : 1, int(n % 4096), b);
            bloco.insert(bloco.end(), b, b + 4);
        }
        if (!bloco.empty()) {
            // Like a UART with nobody reading: what does not fit in the queue is lost.
            ssize_t r = write(p.mestre, bloco.data(), bloco.size());
            if (r < 0)
                r = 0;
            size_t escritos = size_t(r);
            // If the write stopped mid-packet, the rest of that packet is forced through so the
            // stream stays aligned on packet boundaries. With 4001 bytes accepted, 3 more are
            // written.
            if (escritos % 4 != 0) {  // finish the packet that was cut
                if (!EscreverTudo(p, bloco.data() + escritos, 4 - escritos % 4))
                    break;
                // EscreverTudo already added those bytes to p.bytes. They are subtracted here
                // because escritos now includes them and is added again below.
                p.bytes -= 4 - escritos % 4;
                escritos += 4 - escritos % 4;
            }
            p.bytes += static_cast<long long>(escritos);
            p.pacotes += static_cast<long long>(escritos / 4);
            // Packets built this round minus the whole packets the queue accepted.
            p.perdidos += (n - primeiro) - static_cast<long long>(escritos / 4);
        }
        // Rounds of about 5 ms, so at 1440/s each round sends about 7 packets.
        DormirAte(Agora() + 0.005);
    }
}

// Waits until a program configures the port (its line speed changes from the one set here).
bool EsperarLeitor(TPorta& p)
{
    // Relies on main opening the pty at B50. Any reader that sets another input speed counts as
    // ready; one that keeps B50 is never detected.
    termios t;
    while (!g_parar) {
        if (tcgetattr(p.escravo, &t) == 0 && cfgetispeed(&t) != B50)
            return true;
        DormirAte(Agora() + 0.05);
    }
    return false;
}

// Waits until the reader took everything (at most `limite` s). Written bytes reach the queue
// a moment after write() returns, so the queue must stay empty for a while.
void Escoar(TPorta& p, double limite)
{
    // TIOCINQ on the slave gives the bytes still unread. The queue must read 0 for 0.25 s in a
    // row; any non-zero reading restarts that count, and limite caps the whole wait.
    const double fim = Agora() + limite;
    double vaziaDesde = -1;
    int n = 0;
    while (!g_parar && Agora() < fim) {
        // If the query fails, it stops waiting at once.
        if (ioctl(p.escravo, TIOCINQ, &n) != 0)
            return;
        if (n == 0) {
            if (vaziaDesde < 0)
                vaziaDesde = Agora();
            else if (Agora() - vaziaDesde >= 0.25)
                return;
        } else {
            vaziaDesde = -1;
        }
        DormirAte(Agora() + 0.02);
    }
}

// "-" reads all of standard input, and ok is then always true. For a file, ok reports only whether
// it could be opened.
std::string LerArquivo(const std::string& nome, bool& ok)
{
    std::ostringstream s;
    if (nome == "-") {
        s << std::cin.rdbuf();
        ok = true;
        return s.str();
    }
    std::ifstream f(nome);
    ok = bool(f);
    if (ok)
        s << f.rdbuf();
    return s.str();
}

}  // namespace

// Options are parsed and the scenario is checked before the pty and the link exist, so a usage
// error leaves nothing behind. After that: signals, link, optional waits, playback, then draining
// or idling, a summary, and link removal.
int main(int argc, char** argv)
{
    TOpcoes op;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Consumes the next argument as the option's value; it returns false when the option is
        // the last argument.
        auto valor = [&](const char*& v) {
            if (i + 1 >= argc)
                return false;
            v = argv[++i];
            return true;
        };
        const char* v = nullptr;
        long n = 0;
        double f = 0;
        if (a == "-h" || a == "--help" || a == "--ajuda") {
            std::fputs(kAjuda, stdout);
            return 0;
        } else if (a == "-l" || a == "--link") {
            if (!valor(v) || !*v)
                return ErroUso("--link precisa de um caminho");
            op.link = v;
        } else if (a == "-c" || a == "--cenario") {
            if (!valor(v))
                return ErroUso("--cenario precisa de um arquivo (ou -)");
            op.arquivoCenario = v;
        } else if (a == "-s" || a == "--saltos") {
            if (!valor(v) || !LerInteiro(v, 0, 1000000, n))
                return ErroUso("--saltos precisa de um número >= 0");
            op.saltos = n;
        } else if (a == "--solo" || a == "--ar" || a == "--intervalo") {
            // Contact and flight must fit the 12-bit w (0 to 4095); the pause only has a larger
            // upper bound.
            const long maximo = a == "--intervalo" ? 86400000 : 4095;
            if (!valor(v) || !LerInteiro(v, 0, maximo, n))
                return ErroUso(a + " precisa de ms (0 a " + std::to_string(maximo) + ")");
            (a == "--solo" ? op.solo : a == "--ar" ? op.ar : op.intervalo) = int(n);
        } else if (a == "-v" || a == "--velocidade") {
            if (!valor(v) || !LerReal(v, 0, f))
                return ErroUso("--velocidade precisa de um fator >= 0");
            op.velocidade = f;
        } else if (a == "-r" || a == "--repetir") {
            if (!valor(v) || !LerInteiro(v, 0, 100000000, n))
                return ErroUso("--repetir precisa de um número >= 0");
            op.repetir = n;
        } else if (a == "--baud") {
            if (!valor(v) || !LerInteiro(v, 40, 10000000, n))
                return ErroUso("--baud precisa de uma taxa");
            op.baud = n;
        } else if (a == "--duracao") {
            if (!valor(v) || !LerReal(v, 0, f))
                return ErroUso("--duracao precisa de segundos");
            op.duracao = f;
        } else if (a == "--silencio") {
            op.silencio = true;
        } else if (a == "--taxa-maxima") {
            op.taxaMaxima = true;
        } else if (a == "--esperar") {
            op.esperar = true;
        } else if (a == "--esperar-leitor") {
            op.esperarLeitor = true;
        } else if (a == "--sair") {
            op.sair = true;
        } else if (a == "-q" || a == "--quieto") {
            op.quieto = true;
        } else if (a.size() > 1 && a[0] == '-' && a != "-") {
            return ErroUso("opção desconhecida: " + a);
        } else {
            op.comandos.push_back(a);
        }
    }

    // The scenario.
    std::vector<TPasso> passos;
    std::string texto;
    if (!op.arquivoCenario.empty()) {
        // --esperar reads its Enter key from standard input, which a scenario read from "-" would
        // already have consumed.
        if (op.arquivoCenario == "-" && op.esperar)
            return ErroUso("--esperar lê a entrada padrão; não use também --cenario -");
        bool ok = false;
        texto = LerArquivo(op.arquivoCenario, ok);
        if (!ok)
            return ErroUso("não consegui ler o cenário " + op.arquivoCenario);
        // Keeps the last line of the file from joining the first command-line command.
        texto += "\n";
    }
    for (const std::string& c : op.comandos)
        texto += c + "\n";
    // The shortcut becomes a repetir block placed after any file and command-line lines. For
    // example, --saltos 3 --solo 200 gives "repetir 3 { salto 200 480; pausa 1000 }" with the
    // default flight and pause.
    if (op.saltos >= 0) {
        texto += "repetir " + std::to_string(op.saltos) + " {\nsalto " + std::to_string(op.solo) + " "
                 + std::to_string(op.ar) + "\npausa " + std::to_string(op.intervalo) + "\n}\n";
        if (op.saltos == 0)
            texto += "silencio\n";
    }
    // An empty scenario only turns into the demonstration when neither --silencio nor
    // --taxa-maxima is given.
    if (texto.find_first_not_of(" \t\r\n") == std::string::npos && !op.silencio && !op.taxaMaxima)
        texto = "saltos 10 250 480\n";  // the demonstration: replaced below with pauses
    {
        std::string erro;
        // Also matches a user's sole command "saltos 10 250 480", which then gains the 1 s pauses
        // too.
        if (texto == "saltos 10 250 480\n")
            texto = "repetir 10 {\nsalto 250 480\npausa 1000\n}\n";
        if (!AnalisarCenario(texto, passos, erro))
            return ErroUso("cenário: " + erro);
    }

    // The pseudo-terminal.
    TPorta porta;
    char nome[256] = {0};
    termios raw;
    std::memset(&raw, 0, sizeof raw);
    // Raw mode, so the packet bytes pass without any line-discipline translation.
    cfmakeraw(&raw);
    raw.c_cflag |= CLOCAL | CREAD;
    // B50 is a marker that EsperarLeitor watches for a change.
    cfsetispeed(&raw, B50);  // a reader that opens the port changes this
    cfsetospeed(&raw, B50);
    // openpty writes the slave's path into nome; that path becomes the symlink target.
    if (openpty(&porta.mestre, &porta.escravo, nome, &raw, nullptr) != 0) {
        std::fprintf(stderr, "orvalis-sim: openpty falhou: %s\n", std::strerror(errno));
        return 1;
    }
    porta.dispositivo = nome;
    // Non-blocking writes are what EscreverTudo's EAGAIN handling and TaxaMaxima's dropping of
    // excess bytes rely on.
    fcntl(porta.mestre, F_SETFL, fcntl(porta.mestre, F_GETFL) | O_NONBLOCK);
    // Neither descriptor is inherited across exec.
    fcntl(porta.mestre, F_SETFD, FD_CLOEXEC);
    fcntl(porta.escravo, F_SETFD, FD_CLOEXEC);

    // No SA_RESTART is set, so a signal interrupts pause() below and the other blocking waits.
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = AoSinal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
    // SIGPIPE is ignored, so a failed write reports an error instead of killing the process before
    // the link is removed.
    signal(SIGPIPE, SIG_IGN);

    std::string erro;
    // The handlers are already installed, so a signal from here on still lets main remove the
    // link. On failure both pty ends are closed before exiting with 1.
    if (!CriarLink(porta, op.link, erro)) {
        std::fprintf(stderr, "orvalis-sim: %s\n", erro.c_str());
        close(porta.mestre);
        close(porta.escravo);
        return 1;
    }
    std::printf("orvalis-sim: porta %s (%s)\n", porta.link.c_str(), porta.dispositivo.c_str());
    std::fflush(stdout);

    bool continuar = true;
    if (op.esperar) {
        if (!op.quieto) {
            std::printf("Pressione Enter para começar.\n");
            std::fflush(stdout);
        }
        std::string linha;
        // a closed standard input starts at once
        while (!g_parar) {
            // Descriptor 0 is standard input; the 200 ms timeout keeps checking for a stop
            // request.
            pollfd pfd{0, POLLIN, 0};
            if (poll(&pfd, 1, 200) > 0) {
                std::getline(std::cin, linha);
                break;
            }
        }
    }
    if (op.esperarLeitor && !g_parar) {
        if (!op.quieto) {
            std::printf("Esperando um programa abrir a porta...\n");
            std::fflush(stdout);
        }
        continuar = EsperarLeitor(porta);
    }

    if (continuar && !g_parar) {
        if (op.taxaMaxima) {
            TaxaMaxima(porta, op);
        } else if (!op.silencio) {
            // relogio starts now and the same player is reused for every repetition, so the
            // schedule continues across repetitions without a gap.
            TReprodutor r{porta, op, op.velocidade, Agora()};
            for (long i = 0; !g_parar && (op.repetir == 0 || i < op.repetir); ++i) {
                if (!r.Executar(passos) || r.silencio)
                    break;
            }
            if (r.silencio && !g_parar && !op.quieto) {
                std::printf("Silêncio. Ctrl+C encerra.\n");
                std::fflush(stdout);
            }
            // Silence keeps the port open until a signal, overriding --sair.
            if (r.silencio)
                op.sair = false;
        }
    }
    if (!g_parar && op.sair) {
        // Gives the reader up to 3 s to take the last packets before the link is removed and the
        // pty is closed.
        Escoar(porta, 3.0);
    } else if (!g_parar) {
        if (!op.quieto && !op.silencio) {
            std::printf("Cenário concluído; a porta continua aberta. Ctrl+C encerra.\n");
            std::fflush(stdout);
        }
        // pause() returns after each handled signal, and the loop then checks the flag.
        while (!g_parar)
            pause();
    }

    std::printf("orvalis-sim: %lld pacotes enviados (%lld bytes)", porta.pacotes, porta.bytes);
    if (op.taxaMaxima)
        std::printf(", %lld pacotes perdidos (fila cheia)", porta.perdidos);
    std::printf("\n");
    std::fflush(stdout);
    // The link is removed before the pty ends are closed.
    RemoverLink(porta);
    close(porta.mestre);
    close(porta.escravo);
    return 0;
}
