// The stand-alone Graniva certificate and guide: the typed items of the
// stand-alone certificate window and its free texts, on its RDprint1.
#include "frame/U_Texto.h"
#include "layouts/certificates/TF_CertificadoInspecaoAvulsa.h"
#include "layouts/certificates/U_CertificadoCalfora.h"
#include "layouts/certificates/U_CertificadoCurto.h"
#include "platform/core/Exception.h"

#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace zelta::layouts {

namespace {

TF_CertificadoInspecaoAvulsa& formaInformada(TF_CertificadoInspecaoAvulsa** forma) {
    if (!forma || !*forma) throw Exception(QStringLiteral("Janela de certificado avulso não informada."));
    return **forma;
}

// The page's sums and the print calls both layouts share.
struct Avulso {
    TF_CertificadoInspecaoAvulsa& f;
    core::Decimal peso{0}, volume{0};
    int R = 0;

    void imp(int l, int c, const QString& t, print::Fontes fonte = print::comp17) { f.RDprint1.ImpF(l, c, t, fonte); }
    void item(const QVariantHash& l, int colDescricao, int colVolume, int larguraVolume, int colNatureza) {
        const auto valor = [&l](const char* nome) { return core::Decimal::fromVariant(l.value(QString::fromLatin1(nome))); };
        imp(R, colDescricao, l.value(QStringLiteral("DESCRICAO")).toString());
        imp(R, 76, ValorAlinhado(valor("PESO"), "#,##0.000", 15));
        imp(R, colVolume, ValorAlinhado(valor("VOLUME"), "#,##0.00", larguraVolume));
        imp(R, colNatureza, l.value(QStringLiteral("NATUREZA")).toString());
        peso = peso + valor("PESO");
        volume = volume + valor("VOLUME");
        ++R;
    }
    void novaPagina(int primeira) {
        f.RDprint1.Novapagina();
        R = primeira;
        peso = volume = core::Decimal(0);
    }
    // The observation's next line of 126, filled with "X".
    void linhaObs(QString& O, int coluna) {
        if (O.size() < 126) O += ReplicaTexto(QStringLiteral("X"), 126 - int(O.size()));
        imp(R++, coluna, DialogoCertificado::RemoveChar(O.left(126).trimmed()));
        O.remove(0, 126);
    }
};

} // namespace

void ImprimeCertificadoSanitarioAvulsoGraniva(TF_CertificadoInspecaoAvulsa** forma) {
    constexpr int T = 11, N = 12;
    TF_CertificadoInspecaoAvulsa& f = formaInformada(forma);
    f.Q_Certificado_Avulsa.first();
    const LinhasLayout linhas = LinhasDoConjunto(f.Q_Certificado_Avulsa);
    Avulso a{f};
    a.R = T;
    const QString consignatario = f.Edit2->text(), destino = f.Edit4->text();
    const QString remetente = f.Edit13->text(), embarcador = f.Edit15->text();
    const auto bloco = [&](bool comDestino) {
        const QDate hoje = QDate::currentDate();
        a.imp(24, 22, f.Edit8->text());
        a.imp(24, 52, f.Edit9->text());
        a.imp(24, 76, ValorAlinhado(a.peso, "#,##0.000", 15));
        a.imp(24, 97, ValorAlinhado(a.volume, "#,##0.00", 10));
        a.imp(24, 116, f.Edit10->text() + u' ' + f.Edit11->text());
        a.imp(26, 86, remetente);
        a.imp(27, 86, consignatario);
        a.imp(28, 86, embarcador);
        a.imp(28, 36, f.Edit14->text());
        a.imp(29, 29, f.Edit3->text());
        a.imp(29, 86, destino);
        a.imp(30, 30, f.Edit5->text());
        a.imp(30, 86, f.Edit6->text() + QStringLiteral(" / ") + f.Edit14->text());
        a.imp(31, 61, f.Edit7->text());
        if (comDestino) a.imp(34, 84, destino);
        a.imp(34, 76, hoje.toString(QStringLiteral("dd")), print::normal);
        a.imp(34, 86, MesExtenso(hoje.month()), print::normal);
        a.imp(34, 126, hoje.toString(QStringLiteral("yy")), print::normal);
    };
    int ultimo = T;
    for (const QVariantHash& l : linhas) {
        if (a.R - T == N) {
            bloco(false);
            a.novaPagina(T);
        }
        ultimo = a.R;
        a.item(l, 9, 97, 10, 110);
    }
    const auto continua = [&](bool comDestino) {
        bloco(comDestino);
        a.imp(ultimo, 124, QStringLiteral("CONTINUA..."));
        a.novaPagina(T);
        ultimo = T;
    };
    if (a.R - T == N) continua(true);
    if (a.R != T) a.imp(a.R++, 9, ReplicaCaractere(u'*', 73), print::normal);
    // The observation in lines of 126, the last filled with "X", the page's
    // free rows struck out; what finds the page full goes on to the next.
    QString O = f.Memo1->toPlainText().trimmed();
    for (;;) {
        if (a.R - T == N) {
            if (O.size() <= 1) break;
            continua(false);
        }
        a.linhaObs(O, 9);
    }
    bloco(false);
    f.Q_Certificado_Avulsa.last();
    f.Q_Certificado_Avulsa.next();
}

void ImprimeGuiaTransitoAvulsoGraniva(TF_CertificadoInspecaoAvulsa** forma) {
    constexpr int T = 12, N = 15;
    TF_CertificadoInspecaoAvulsa& f = formaInformada(forma);
    f.Q_Certificado_Avulsa.first();
    const LinhasLayout linhas = LinhasDoConjunto(f.Q_Certificado_Avulsa);
    Avulso a{f};
    a.R = T;
    const QString consignatario = f.Edit2->text(), destino = f.Edit4->text();
    const QString remetente = f.Edit13->text(), embarcador = f.Edit15->text();
    const auto bloco = [&](bool comCidade) {
        const QDate hoje = QDate::currentDate();
        a.imp(27, 18, f.Edit8->text());
        a.imp(27, 58, f.Edit9->text());
        a.imp(27, 122, f.Edit10->text() + u' ' + f.Edit11->text());
        a.imp(27, 76, ValorAlinhado(a.peso, "#,##0.000", 15));
        a.imp(27, 96, ValorAlinhado(a.volume, "#,##0.00", 9));
        a.imp(29, 28, f.Edit12->text());
        a.imp(29, 84, remetente);
        a.imp(31, 28, QStringLiteral("CARIMBO OFICIAL"));
        a.imp(31, 84, consignatario);
        a.imp(32, 35, f.Edit14->text());
        a.imp(32, 86, embarcador);
        a.imp(34, 33, f.Edit3->text());
        a.imp(34, 84, destino);
        a.imp(35, 35, f.Edit5->text());
        a.imp(35, 84, f.Edit6->text() + QStringLiteral(" / ") + f.Edit14->text());
        a.imp(37, 74, f.Edit7->text());
        if (comCidade) a.imp(39, 72, f.Q_Empresa.fieldByName("DESCRICAO_CIDADE").asString());
        a.imp(39, 98, hoje.toString(QStringLiteral("dd")), print::normal);
        a.imp(39, 110, MesExtenso(hoje.month()), print::normal);
        a.imp(39, 128, hoje.toString(QStringLiteral("yyyy")), print::normal);
    };
    for (const QVariantHash& l : linhas) {
        if (a.R - T == N) {
            bloco(true);
            a.novaPagina(T);
        }
        a.item(l, 5, 96, 9, 115);
    }
    if (a.R - T == N) {
        bloco(false);
        a.novaPagina(T);
    }
    if (a.R != T) a.imp(a.R++, 5, ReplicaCaractere(u'*', 74), print::normal);
    // The observation goes on to a new page when the items leave no room
    // for it; rows are struck out down to the page's fourteenth.
    const QString memo = f.Memo1->toPlainText().trimmed();
    QString O = memo.isEmpty() ? QString() : QStringLiteral("OBS:") + memo;
    for (;;) {
        if (a.R - T >= 14) {
            if (O.isEmpty()) break;
            bloco(true);
            a.novaPagina(T);
        }
        a.linhaObs(O, 5);
    }
    bloco(true);
    f.Q_Certificado_Avulsa.last();
    f.Q_Certificado_Avulsa.next();
}

} // namespace zelta::layouts
