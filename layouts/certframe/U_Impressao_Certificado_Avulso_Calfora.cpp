#include "layouts/certframe/U_Impressao_Certificado_Avulso_Calfora.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "invoices/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "layouts/certificates/U_CertificadoCurto.h"
#include "platform/core/UserSettings.h"
#include "platform/db/Query.h"
#include "platform/print/RDprint.h"

#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTimeEdit>

namespace zelta::layouts {

const char* const kRegistroCertificadoCalfora = "\\Software\\Quorvane\\ZELTA\\Certificados\\Calfora";
const char* const kCidadePlantaCalforaPadrao = "FRIGORIFICO CALFORA LTDA - PARANAVAI";

namespace {

QString cidadePlanta() {
    core::UserSettings configuracao;
    if (configuracao.openKey(QString::fromLatin1(kRegistroCertificadoCalfora), false)) {
        const QString texto = configuracao.readString(QStringLiteral("CidadePlanta"));
        if (!texto.isEmpty()) return texto;
    }
    return QString::fromLatin1(kCidadePlantaCalforaPadrao);
}

QString numero(const core::Decimal& valor, const char* formato, int largura) {
    return AlinhaDireita(Picture(QString::fromLatin1(formato), valor.toVariant()), largura);
}

struct Variante {
    bool norte = false;
};

// Calfora's sender and shipper: the report's, unless the sender is the
// plant itself: then company 3's name and the plant.
struct Remetentes {
    QString remetente, embarcador;
};
Remetentes remetentes(db::DataSet& q, Variante v) {
    Remetentes r{q.fieldByName("REMETENTE").asString(), q.fieldByName("EMBARCADOR").asString()};
    if (!v.norte && r.remetente == cidadePlanta()) {
        r.remetente =
            db::Query::scalar(QStringLiteral("SELECT RAZAO_SOCIAL FROM ZELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 3"), {},
                              QString())
                .toString();
        r.embarcador = QStringLiteral("FRIGORIFICO CALFORA LTDA");
    }
    return r;
}

// The footer of the form, rows 24 to 34, over the row the page ends on.
void rodape(TF_Rel_Nota_Avulsa_Certificado_Inspecao& d, Variante v, const Remetentes& rem, const QVariantHash& atual,
            const QString& notas, const core::Decimal& peso, const core::Decimal& quantidade) {
    print::RDprint& r = d.RDprint1;
    const auto imp = [&r](int l, int c, const QString& t) { r.ImpF(l, c, t, print::comp17); };
    const QString diversos = QStringLiteral("DIVERSOS");
    imp(24, 22, notas);
    imp(24, 52, d.edSerie->text());
    if (!v.norte) {
        imp(24, 76, numero(peso, "#,##0.000", 15));
        imp(24, 97, numero(quantidade, "#,##0.00", 10));
    }
    imp(24, 116, d.edGrau1->text() + u' ' + d.edGrau2->text());
    imp(26, 86, v.norte ? QStringLiteral("RIBANDRA DISTRIBUIDORA LTDA") : rem.remetente);
    imp(27, 86, d.ImprimeDiversos ? diversos : d.Consignatario_Ini);
    imp(28, 86, v.norte ? atual.value(QStringLiteral("EMBARCADOR")).toString() : rem.embarcador);
    imp(29, 29, d.edMeioTransporte->text() + QStringLiteral(" - ") + d.edPlaca->text());
    imp(29, 86, d.ImprimeDiversos ? diversos : atual.value(QStringLiteral("DESTINO")).toString());
    imp(30, 30, d.ZozazoDateTimeEdit3->time().toString(QStringLiteral("HH:mm:ss")));
    imp(30, 86, d.edNumeroLacre->text());
    imp(31, 61, Picture(QStringLiteral("00"), d.edVias->value()));
    const QDate hoje = QDate::currentDate();
    r.ImpF(34, 76, hoje.toString(QStringLiteral("dd")), print::normal);
    r.ImpF(34, 86, MesExtenso(hoje.month()), print::normal);
    r.ImpF(34, 126, hoje.toString(QStringLiteral("yy")), print::normal);
}


void imprime(DialogoAvulso* forma, Variante v) {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& d = **forma;
    d.Q_Relatorio.first();
    const Remetentes rem = remetentes(d.Q_Relatorio, v);
    MembroCertificadoCurto m = GeometriaCertificadoMedio();
    m.fimPaginaLinha = [&d, v, rem](DialogoCertificado&, const QVariantHash& atual, const QVariantHash&) {
        rodape(d, v, rem, atual, atual.value(QStringLiteral("NOTAS")).toString(), d.Total_Peso, d.Total_Quantidade);
    };
    ImpressaoCertificadoCurta impressao(d, m);
    impressao.itens();
    impressao.notasEstiloA();
    impressao.fim();
}

// Frezzo: the skeleton from row 14, ten lines, its own columns and footer;
// MARCA only on the footers of a page change before an item, the asterisks
// or the memo's first piece.
void imprimeFrezzo(DialogoAvulso* forma) {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& d = **forma;
    MembroCertificadoCurto m = GeometriaCertificadoMedio();
    m.T = 14;
    m.N = 10;
    m.item.descricao = m.colNotas = m.colAsteriscos = 6;
    m.item.peso = 70;
    // The weight, right-aligned in 15 from column 70, ends on column 84: the
    // quantity keeps its right edge (column 92) but starts after the weight,
    // so its padding never covers the weight's last digits.
    m.item.quantidade = 85;
    m.item.larguraQuantidade = 8;
    m.item.natureza = 102;
    m.fimPaginaLinha = [&d](DialogoCertificado&, const QVariantHash& atual, const QVariantHash& seguinte) {
        print::RDprint& r = d.RDprint1;
        const auto imp = [&r](int l, int c, const QString& t) { r.ImpF(l, c, t, print::comp17); };
        const auto coluna = [&atual](const char* nome) { return atual.value(QString::fromLatin1(nome)).toString(); };
        const QString diversos = QStringLiteral("DIVERSOS");
        imp(24, 22, coluna("NOTAS"));
        imp(24, 52, d.edSerie->text());
        imp(24, 110, QStringLiteral("Temp.: ") + d.edGrau1->text() + u' ' + d.edGrau2->text());
        imp(26, 90, coluna("REMETENTE"));
        if (!seguinte.isEmpty() && seguinte.value(kPeca).toInt() <= 1) imp(27, 35, coluna("MARCA"));
        imp(27, 90, d.ImprimeDiversos ? diversos : d.Consignatario_Ini);
        imp(28, 90, coluna("EMBARCADOR"));
        imp(29, 50, d.edPlaca->text());
        imp(29, 90, d.ImprimeDiversos ? diversos : coluna("DESTINO"));
        imp(30, 35, d.ZozazoDateTimeEdit3->time().toString(QStringLiteral("HH:mm:ss")));
        imp(30, 90, d.edNumeroLacre->text());
        const QDate hoje = QDate::currentDate();
        r.ImpF(34, 55, coluna("CIDADE") + u',', print::normal);
        r.ImpF(34, 88, hoje.toString(QStringLiteral("dd")), print::normal);
        r.ImpF(34, 102, MesExtenso(hoje.month()), print::normal);
        r.ImpF(34, 129, hoje.toString(QStringLiteral("yy")), print::normal);
    };
    ImpressaoCertificadoCurta impressao(d, m);
    impressao.itens();
    impressao.notasEstiloA();
    impressao.fim();
}

// Blanks and control characters off both ends.
QString aparado(const QString& texto) {
    qsizetype i = 0, f = texto.size();
    while (i < f && (texto[i].isSpace() || texto[i].unicode() < 32)) ++i;
    while (f > i && (texto[f - 1].isSpace() || texto[f - 1].unicode() < 32)) --f;
    return texto.mid(i, f - i);
}

// Graniva on Calfora's form: the framed observation block at the foot of
// every page its items reach, a new certificate at each note number.
void imprimeGraniva(DialogoAvulso* forma) {
    constexpr int R0 = 11, N = 12, W = 126;
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& d = **forma;
    print::RDprint& r = d.RDprint1;
    const QString texto = d.Memo1->toPlainText();
    const qsizetype L = aparado(texto).size();
    const auto bloco = [&texto] { return QString(W, u'*') + QStringLiteral("Obs:") + texto.trimmed(); };
    QString B = bloco();
    const int reservadas = L == 0 ? 0 : int((B.size() + W - 1) / W);
    r.OpcoesPreview.Preview = true;
    db::DataSet& q = d.Q_Relatorio;
    q.first();
    const Remetentes rem = remetentes(q, {});
    const LinhasLayout linhas = LinhasDoConjunto(q);
    if (linhas.empty()) return;
    const QString consignatario = linhas.front().value(QStringLiteral("CONSIGNATARIO")).toString();
    const QString destino = linhas.front().value(QStringLiteral("DESTINO")).toString();
    const auto numeroNota = [](const QVariantHash& l) {
        return core::Decimal::fromVariant(l.value(QStringLiteral("NOTAS")));
    };
    core::Decimal notaAtual = numeroNota(linhas.front());
    int R = R0, continua = R0;
    core::Decimal peso(0), quantidade(0);
    const auto linhaObs = [&] {
        if (B.size() < W) B += QString(W - B.size(), u'X');
        r.ImpF(R++, 9, DialogoCertificado::RemoveChar(B.left(W).trimmed()), print::comp17);
        B.remove(0, W);
    };
    const auto novaFolha = [&] {
        R = R0;
        peso = quantidade = core::Decimal(0);
    };
    for (size_t i = 0; i < linhas.size(); ++i) {
        const QVariantHash& l = linhas[i];
        if ((numeroNota(l) <=> notaAtual) != 0) {
            rodape(d, {}, rem, l, notaAtual.toString(), peso, quantidade);
            novaFolha();
            r.Novapagina();
            notaAtual = numeroNota(l);
        }
        if (R - R0 == N) {
            rodape(d, {}, rem, l, l.value(QStringLiteral("NOTAS")).toString(), peso, quantidade);
            novaFolha();
            r.ImpF(continua, 124, QStringLiteral("CONTINUA..."), print::comp17);
            r.Novapagina();
        }
        r.ImpF(R, 9, l.value(QStringLiteral("DESCRICAO")).toString(), print::comp17);
        r.ImpF(R, 76, numero(core::Decimal::fromVariant(l.value(QStringLiteral("PESO"))), "#,##0.000", 15),
               print::comp17);
        r.ImpF(R, 97, numero(core::Decimal::fromVariant(l.value(QStringLiteral("QUANTIDADE"))), "#,##0.00", 10),
               print::comp17);
        r.ImpF(R, 110, l.value(QStringLiteral("NATUREZA_VOLUME")).toString(), print::comp17);
        peso = peso + core::Decimal::fromVariant(l.value(QStringLiteral("PESO")));
        quantidade = quantidade + core::Decimal::fromVariant(l.value(QStringLiteral("QUANTIDADE")));
        ++R;
        if (reservadas > 0 && R - R0 == N - reservadas) {
            while (!B.isEmpty()) linhaObs();
            B = bloco();
        }
        continua = R;
        const QVariantHash& seguinte = i + 1 < linhas.size() ? linhas[i + 1] : l;
        d.Consignatario_Ini = consignatario;
        d.Destino_Ini = destino;
        d.VerificaDiversos(seguinte.value(QStringLiteral("CONSIGNATARIO")).toString(),
                           seguinte.value(QStringLiteral("DESTINO")).toString());
    }
    const int usadas = R - R0;
    if (usadas >= 1 && usadas < N) {
        if (L == 0)
            r.ImpF(R++, 9, QString(W, u'*'), print::comp17);
        else
            while (R - R0 < N) linhaObs();
    }
    const QVariantHash& ultima = linhas.back();
    rodape(d, {}, rem, ultima, ultima.value(QStringLiteral("NOTAS")).toString(), peso, quantidade);
}

// Aurelca on its own form at 10 cpi: the skeleton from row 12, ten lines,
// "CONTINUA..." on the row after the last item, 90 asterisks and pieces of
// 86, the consignee of the row the page ends on.
void imprimeAurelca(DialogoAvulso* forma) {
    constexpr int R0 = 12, N = 10, W = 86;
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& d = **forma;
    print::RDprint& r = d.RDprint1;
    r.TamanhoQteLinhas = 44;
    r.TamanhoQteColunas = 94;
    r.FonteTamanhoPadrao = print::S10cpp;
    db::DataSet& q = d.Q_Relatorio;
    q.first();
    const LinhasLayout linhas = LinhasDoConjunto(q);
    if (linhas.empty()) return;
    const QString consignatario = linhas.front().value(QStringLiteral("CONSIGNATARIO")).toString();
    const QString destino = linhas.front().value(QStringLiteral("DESTINO")).toString();
    const auto rodape = [&](const QVariantHash& l) {
        const auto coluna = [&l](const char* nome) { return l.value(QString::fromLatin1(nome)).toString(); };
        const QString diversos = QStringLiteral("DIVERSOS");
        // The names of the form's right-hand boxes stop at the paper's edge.
        const auto nome = [&r](int l, int c, const QString& t) { r.Imp(l, c, CabeAteBorda(r, c, t, {})); };
        r.Imp(24, 12, coluna("NOTAS"));
        r.Imp(24, 45, d.edSerie->text());
        r.Imp(24, 75, d.edGrau1->text() + u' ' + d.edGrau2->text());
        r.Imp(26, 18, coluna("REMETENTE"));
        nome(26, 56, d.ImprimeDiversos ? diversos : coluna("CONSIGNATARIO"));
        r.Imp(27, 17, QStringLiteral("AURELCA - SIF ") + coluna("SIF"));
        r.Imp(28, 23, QStringLiteral("AURELCA"));
        nome(28, 56, coluna("REMETENTE"));
        r.Imp(29, 18, d.edPlaca->text());
        nome(29, 53, d.ImprimeDiversos ? diversos : coluna("DESTINO"));
        if (d.ZozazoDateTimeEdit3->time() != QTime(0, 0))
            r.Imp(30, 24, d.ZozazoDateTimeEdit3->time().toString(QStringLiteral("HH:mm:ss")));
        r.Imp(31, 13, d.edNumeroLacre->text());
        r.Imp(32, 55, d.edVias->text());
        r.ImpF(34, 47, coluna("PONTO_EMBARQUE").left(21), print::comp17);
        const QDate hoje = QDate::currentDate();
        r.Imp(34, 66, hoje.toString(QStringLiteral("dd")));
        r.Imp(34, 71, MesExtenso(hoje.month()));
        r.Imp(34, 89, hoje.toString(QStringLiteral("yy")));
    };
    int R = R0, ultimoItem = R0;
    const auto quebra = [&](const QVariantHash& atual) {
        rodape(atual);
        r.Imp(ultimoItem + 1, 4, QStringLiteral("CONTINUA..."));
        r.Novapagina();
        R = R0;
    };
    for (size_t i = 0; i < linhas.size(); ++i) {
        const QVariantHash& l = linhas[i];
        if (R - R0 == N) quebra(l);
        r.ImpF(R, 4, l.value(QStringLiteral("DESCRICAO")).toString().left(50), print::comp17);
        r.Imp(R, 55, numero(core::Decimal::fromVariant(l.value(QStringLiteral("PESO"))), "#,##0.000", 10));
        r.Imp(R, 66, numero(core::Decimal::fromVariant(l.value(QStringLiteral("QUANTIDADE"))), "#,##0.00", 7));
        r.Imp(R, 78, l.value(QStringLiteral("NATUREZA_VOLUME")).toString());
        ultimoItem = R++;
        const QVariantHash& seguinte = i + 1 < linhas.size() ? linhas[i + 1] : l;
        d.Consignatario_Ini = consignatario;
        d.Destino_Ini = destino;
        d.VerificaDiversos(seguinte.value(QStringLiteral("CONSIGNATARIO")).toString(),
                           seguinte.value(QStringLiteral("DESTINO")).toString());
    }
    const QVariantHash& ultima = linhas.back();
    const QString memo = d.Memo1->toPlainText();
    // A full page takes the observation to a further page (and no asterisk
    // line there); a full page without one ends the certificate as it is.
    if (R - R0 == N && d.linhasMemo() >= 1) quebra(ultima);
    if (R - R0 >= 1 && R - R0 < N) r.Imp(R++, 3, QString(90, u'*'));
    const qsizetype L = aparado(memo).size();
    for (int inicio : {0, W, 2 * W}) {
        if (L <= inicio) break;
        if (R - R0 == N) quebra(ultima);
        r.Imp(R++, 4, DialogoCertificado::RemoveChar(memo.mid(inicio, W).trimmed()));
    }
    rodape(ultima);
}

} // namespace

void ImprimeCertificadoAvulsoCalfora(DialogoAvulso* forma) { imprime(forma, {}); }
void ImprimeCertificadoAvulsoCalforaNorte(DialogoAvulso* forma) { imprime(forma, {true}); }
void ImprimeCertificadoAvulsoGraniva(DialogoAvulso* forma) { imprimeGraniva(forma); }
void ImprimeCertificadoAvulsoFrezzo(DialogoAvulso* forma) { imprimeFrezzo(forma); }
void ImprimeCertificadoAvulsoAurelca(DialogoAvulso* forma) { imprimeAurelca(forma); }

} // namespace zelta::layouts
