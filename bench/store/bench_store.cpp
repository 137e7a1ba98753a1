// bench-store DIR: measures, on a copy of the data folder DIR (see orvalis-gerar-base),
// opening the session with the evaluations grid model, a three-criterion filter and saving
// an evaluation of 1000 jumps. Prints the figures (median of several runs, milliseconds).
#include "common/dados.h"
#include "store/modelos.h"
#include "store/untDM.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

#include <unistd.h>

static double Mediana(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: bench-store DIR (pasta gerada por orvalis-gerar-base)\n");
        return 2;
    }
    const QString origem = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir tmp;
    for (const TDefTabela* def : TabelasEmOrdem())
        if (!QFile::copy(origem + QLatin1Char('/') + def->Arquivo, tmp.path() + QLatin1Char('/') + def->Arquivo)) {
            std::fprintf(stderr, "bench-store: %s não tem %s\n", argv[1], qPrintable(def->Arquivo));
            return 2;
        }
    const QString pasta = tmp.path();

    // 1. Session + evaluations grid model (rows and the first screen of cells).
    QVector<double> abrir;
    int linhas = 0;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        TfrmDM dm(pasta);
        TModeloAvaliacoes modelo(dm);
        linhas = modelo.rowCount();
        for (int r = 0; r < std::min(linhas, 40); ++r)
            for (int c = 0; c < modelo.columnCount(); ++c)
                modelo.data(modelo.index(r, c));
        abrir << t.nsecsElapsed() / 1e6;
        if (!dm.BancoPronto()) {
            std::fprintf(stderr, "bench-store: %s\n", qPrintable(dm.MensagemErro()));
            return 2;
        }
    }

    TfrmDM dm(pasta);
    TModeloAvaliacoes modelo(dm);
    TModeloSaltos saltos(dm);

    // 2. Three criteria over every evaluation.
    QVector<double> filtrar;
    int passaram = 0;
    for (int i = 0; i < 7; ++i) {
        dm.Criterios().Limpar();
        dm.Criterios().Definir(QStringLiteral("tbAvaliacoesModalidade"), QStringLiteral("2BOL"));
        dm.Criterios().Definir(QStringLiteral("tbAvaliacoesIdade"), QStringLiteral("32"));
        dm.Criterios().Definir(QStringLiteral("tbAvaliacoesPeso"), QStringLiteral("370,5"));
        QElapsedTimer t;
        t.start();
        dm.AplicarFiltro();
        passaram = modelo.rowCount();
        filtrar << t.nsecsElapsed() / 1e6;
    }
    dm.Criterios().Limpar();
    dm.AplicarFiltro();

    // 3. Saving evaluations of 1000 jumps.
    static TDados d;
    for (int k = 1; k <= MAX_SALTOS; ++k) {
        TSalto& s = d.saltos[k];
        s.Salto = k;
        s.b0 = s.b1 = 0xFF;
        s.TempoAr = 400 + k % 200;
        s.TempoSolo = 200 + k % 100;
        s.Altura = CalcularAltura(s.TempoAr);
        s.PotenciaW = CalcularPotencia(s.Altura, 70).W;
        s.PotenciaWKg = CalcularPotencia(s.Altura, 70).WKg;
    }
    d.contador = MAX_SALTOS;
    // What one synchronous write costs on this disk, probed just before each save: the
    // save of an evaluation (three files in one transaction, rollback journal,
    // synchronous=FULL) waits for 15 of them whatever its size, and on a shared machine
    // their cost swings from a tenth of a millisecond to several.
    QFile sonda(pasta + QStringLiteral("/sonda.tmp"));
    if (!sonda.open(QIODevice::ReadWrite)) {
        std::fprintf(stderr, "bench-store: não foi possível criar %s\n", qPrintable(sonda.fileName()));
        return 2;
    }
    // Saves `dados` as the next evaluation and adds its time (ms) to `tempos`.
    auto salvar = [&dm](const TDados& dados, QVector<double>* tempos) {
        TCabecalhoAvaliacao cab;
        cab.Avaliacao = dm.ProximaAvaliacao();
        cab.Data = QDate::currentDate();
        cab.Avaliado = 1;
        cab.Sexo = QStringLiteral("M");
        cab.Peso = 70;
        QString erro;
        QElapsedTimer t;
        t.start();
        if (!dm.GravarAvaliacao(cab, dados, &erro)) {
            std::fprintf(stderr, "bench-store: %s\n", qPrintable(erro));
            return false;
        }
        *tempos << t.nsecsElapsed() / 1e6;
        return true;
    };
    const QByteArray bloco(4096, 'x');
    QVector<double> sync;
    QVector<double> gravar;
    for (int i = 0; i < 7; ++i) {
        sonda.seek(0);
        sonda.write(bloco);
        sonda.flush();
        QElapsedTimer ts;
        ts.start();
        ::fdatasync(sonda.handle());
        sync << ts.nsecsElapsed() / 1e6;

        if (!salvar(d, &gravar))
            return 2;
    }
    sonda.close();
    sonda.remove();

    // One jump: the cost of the atomic commit over three files by itself.
    QVector<double> umSalto;
    {
        static TDados um;
        um.saltos[1] = d.saltos[1];
        um.contador = 1;
        for (int i = 0; i < 7; ++i)
            if (!salvar(um, &umSalto))
                return 2;
    }

    // The same save without waiting for the disk: the share of the figure above that is
    // the program's own work rather than the synchronous writes of the three files.
    QVector<double> semSync;
    {
        QSqlQuery q(dm.Banco());
        for (const TDefTabela* def : TabelasEmOrdem())
            q.exec(QStringLiteral("PRAGMA %1.synchronous = OFF").arg(Esquema(*def)));
    }
    for (int i = 0; i < 7; ++i)
        if (!salvar(d, &semSync))
            return 2;

    std::printf("avaliações na pasta: %d\n", linhas);
    std::printf("abrir sessão + modelo das avaliações: %8.1f ms (mediana de %d; limite 300)\n", Mediana(abrir),
                int(abrir.size()));
    std::printf("filtro de três critérios:            %8.1f ms (mediana de %d; %d passaram; limite 50)\n",
                Mediana(filtrar), int(filtrar.size()), passaram);
    std::printf("gravar avaliação de 1000 saltos:     %8.1f ms (mediana de %d; limite 50)\n", Mediana(gravar),
                int(gravar.size()));
    std::printf("  (a mesma gravação sem esperar o disco: %.1f ms; avaliação de 1 salto: %.1f ms)\n", Mediana(semSync),
                Mediana(umSalto));
    std::printf("  (uma escrita síncrona neste disco, medida antes de cada gravação: %.2f ms; a gravação espera 15)\n",
                Mediana(sync));
    return 0;
}
