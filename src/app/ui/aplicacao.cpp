#include "app/ui/aplicacao.h"

#include "app/registroerros.h"
#include "common/dialogos.h"

#include <exception>
#include <new>

TAplicacao::TAplicacao(int& argc, char** argv) : QApplication(argc, argv)
{
    // A failure outside any event handler ends the program; it leaves its line first.
    std::set_terminate([] {
        QString oQue = QStringLiteral("término inesperado");
        if (std::exception_ptr e = std::current_exception()) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& x) {
                oQue += QStringLiteral(": ") + QString::fromLocal8Bit(x.what());
            } catch (...) {
            }
        }
        RegistrarErro(oQue);
        std::abort();
    });
}

bool TAplicacao::notify(QObject* receptor, QEvent* evento)
{
    try {
        return QApplication::notify(receptor, evento);
    } catch (const std::bad_alloc&) {
        TratarErro(QStringLiteral("memória insuficiente"));
    } catch (const std::exception& e) {
        TratarErro(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        TratarErro(QString());
    }
    return false;
}

void TAplicacao::TratarErro(const QString& oQue)
{
    RegistrarErro(QStringLiteral("erro: ") + (oQue.isEmpty() ? QStringLiteral("erro desconhecido") : oQue));
    // One box at a time: a failure while the box is up is only logged.
    static bool mostrando = false;
    if (mostrando)
        return;
    mostrando = true;
    MensagemBox(TextoErroGeral(oQue), QStringLiteral("Erro"), TTipoMensagem::Erro, mbOK);
    mostrando = false;
}
