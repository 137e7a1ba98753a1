#pragma once
// The program's own command line (orvalis [OPÇÕES]): which options exist, what each takes,
// and what a given list of arguments asks for. Kept apart from the window so a test reads it
// without starting anything; a new option is one more row of OpcoesPrograma().
//
//   const TOpcoesPrograma o = AnalisarOpcoes(argumentos);  // without the program name
//   if (o.acao == TAcaoPrograma::Ajuda) { puts(TextoUsoPrograma()); return 0; }
#include <QString>
#include <QStringList>
#include <QVector>

struct TDefOpcao {
    QString nome;       // "--porta"
    QString valor;      // name of its value in the usage ("CAMINHO"); empty: a switch
    QString descricao;  // one line of the usage
};

// Every option, in the order the usage lists them.
const QVector<TDefOpcao>& OpcoesPrograma();

enum class TAcaoPrograma { Executar, Ajuda, Versao, Erro };

struct TOpcoesPrograma {
    TAcaoPrograma acao = TAcaoPrograma::Executar;
    QString porta;  // --porta CAMINHO: the port of this session (empty: the configured one)
    QString erro;   // with Erro: what was wrong ("opção desconhecida: --x")
};

// Reads the arguments (without the program's name). --help/-h and --version/-V win over
// anything else on the line; an unknown option, a stray argument or a missing value is Erro.
TOpcoesPrograma AnalisarOpcoes(const QStringList& argumentos);

// "uso: orvalis [OPÇÕES]" and one line per option.
QString TextoUsoPrograma();
// "Orvalis 1.0.0.0"
QString TextoVersaoPrograma();
