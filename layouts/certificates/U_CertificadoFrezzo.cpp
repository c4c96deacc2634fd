#include "layouts/certificates/U_CertificadoFrezzo.h"

#include "frame/U_Texto.h"
#include "layouts/FolhaItens.h"
#include "layouts/certificates/U_CertificadoCalfora.h"
#include "layouts/certificates/U_FolhaJanela.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

namespace zelta::layouts {

namespace {

QString peso(const QVariant& v, int largura) { return ValorAlinhado(core::Decimal::fromVariant(v), "#,##0.000", largura); }
QString quantidade(const QVariant& v, int largura) {
    return ValorAlinhado(core::Decimal::fromVariant(v), "#,##0.00", largura);
}

// An observation piece as the forms print it: trimmed, no line breaks.
QString peca(const QString& texto) { return TrocaQuebraLinhaPorEspaco(texto.trimmed()); }

// The Frezzo certificates' values taken once from the first row: the sender
// and shipper carry the plant's SIF in front; these forms have no shipper
// column, the sender's stands for it.
struct CabecalhoFrezzo {
    QString remetente, embarcador, consignatario;
    QDate data;
};
CabecalhoFrezzo cabecalhoFrezzo(TF_CertificadoInspecao& f, const QVariantHash& primeira) {
    const QString sif = ColunaTexto(primeira, "SIF_EMPRESA") + QStringLiteral(" - ");
    const QString remetente = ColunaTexto(primeira, "REMETENTE");
    const QString consignatario = f.edit_consignatario->text().trimmed();
    return {sif + TextoOuValor(f.edit_remetente, remetente), sif + TextoOuValor(f.edit_embarcador, remetente),
            consignatario.isEmpty() ? ColunaTexto(primeira, "CONSIGNATARIO") : consignatario,
            DataDigitadaOu(f, primeira.value(QStringLiteral("DATA_EMISSAO")).toDate())};
}

// One Frezzo form: its printer, geometry and item columns, and its own footer.
struct MembroFrezzo {
    bool para = false;
    GeometriaFolha folha;
    int colDescricao = 0, colPeso = 0, colQuantidade = 0, colNatureza = 0;
};

MembroFrezzo frezzo() {
    MembroFrezzo m;
    m.folha.primeiraLinha = 15;
    m.folha.linhas = 10;
    m.folha.textoContinua = QStringLiteral("CONTINUA...");
    m.folha.colunaContinua = 124;
    m.folha.asteriscos = 73;
    m.folha.colunaAsteriscos = m.folha.colunaObservacao = 6;
    m.colDescricao = 6, m.colPeso = 68, m.colQuantidade = 92, m.colNatureza = 110;
    return m;
}

MembroFrezzo frezzoPara() {
    MembroFrezzo m = frezzo();
    m.para = true;
    m.folha.linhas = 14;
    m.folha.colunaContinua = 122;
    m.folha.colunaAsteriscos = m.folha.colunaObservacao = 4;
    m.colDescricao = 4, m.colPeso = 66, m.colQuantidade = 85, m.colNatureza = 108;
    return m;
}

// The footer block below the item area (rows 25 to 35, FrezzoPara 30 to 40).
void rodapeFrezzo(TF_CertificadoInspecao& f, print::RDprint& r, const MembroFrezzo& m, const CabecalhoFrezzo& c,
                  const FimFolha& fim) {
    const auto imp = [&r](int l, int col, const QString& t, print::Fontes fo = print::comp17) {
        ImpressaoFolha::imprime(r, l, col, t, fo);
    };
    const QVariantHash& a = fim.atual;
    const bool transferencia = f.CheckBox2->isChecked();
    const int b = m.para ? 5 : 0; // FrezzoPara's rows lie five below
    const int colDados = m.para ? 88 : 90;
    imp(25 + b, m.para ? 23 : 22, ColunaTexto(a, "NOTAS"));
    imp(25 + b, m.para ? 53 : 52, f.edSerie->text());
    // Frezzo prints the totals once, of every item; FrezzoPara each page's own.
    if (m.para || fim.ultima) {
        imp(25 + b, m.para ? 66 : 68,
            ValorAlinhado(m.para ? fim.peso : fim.pesoTotal, "#,##0.000", 15));
        imp(25 + b, m.para ? 85 : 92,
            ValorAlinhado(m.para ? fim.quantidade : fim.quantidadeTotal, "#,##0.00", 10));
    }
    imp(27 + b, colDados, transferencia ? f.edtRemetente->text() : c.remetente);
    if (!m.para)
        imp(28, 28, transferencia ? f.edtMarca->text()
                                  : ColunaTexto(a, "NOME_FANTASIA") + QStringLiteral(" - S.I.F.: ") +
                                        ColunaTexto(a, "SIF_EMPRESA"));
    imp(28 + b, colDados, OuDiversos(f, c.consignatario));
    imp(29 + b, m.para ? 36 : 35, transferencia ? f.edtEstabelecimentoOrigem->text() : ColunaTexto(a, "ESTABELECIMENTO_ORIGEM"));
    imp(29 + b, colDados, transferencia ? f.edtEmbarcador->text() : c.embarcador);
    imp(30 + b, m.para ? 50 : 52, ColunaTexto(a, "PLACA_VEICULO"));
    imp(30 + b, colDados, OuDiversos(f, ColunaTexto(a, "DESTINO")));
    imp(31 + b, 35, HoraLacre(f));
    imp(31 + b, colDados, ColunaTexto(a, "NUMERO_LACRE"));
    if (!m.para) {
        if (f.edVias->value() > 0) imp(33, 71, Picture(QStringLiteral("00"), f.edVias->value()), {});
        imp(35, 54, (transferencia ? f.edtPontoEmbarque->text() : ColunaTexto(a, "PONTO_EMBARQUE")).left(21),
            print::normal);
    }
    const int l = 35 + b;
    imp(l, m.para ? 75 : 92, c.data.toString(QStringLiteral("dd")), print::normal);
    imp(l, m.para ? 98 : 102, MesExtenso(c.data.month()), print::normal);
    imp(l, m.para ? 125 : 132, c.data.toString(m.para ? QStringLiteral("yyyy") : QStringLiteral("yy")), print::normal);
}

// Frezzo cuts the observation every 126 characters, each rest trimmed;
// FrezzoPara prints its first three pieces of 126 and then the degrees.
QStringList pecasFrezzo(QString o) {
    QStringList pecas;
    while (!o.isEmpty()) {
        pecas << peca(o.left(126));
        o = o.mid(126).trimmed();
    }
    return pecas;
}
QStringList pecasFrezzoPara(const QString& o) {
    QStringList pecas;
    for (int inicio = 0; inicio < 378 && inicio < o.size(); inicio += 126) pecas << peca(o.mid(inicio, 126));
    return pecas;
}

void imprimeFrezzo(TF_CertificadoInspecao& f, const MembroFrezzo& m) {
    f.RDprint2.FonteTamanhoPadrao = print::S17cpp;
    print::RDprint& r = m.para ? f.RDprint2 : f.RDprint1;
    f.Q_Relatorio.first();
    const LinhasLayout linhas = LinhasDoConjunto(f.Q_Relatorio);
    const CabecalhoFrezzo c = cabecalhoFrezzo(f, linhas.empty() ? QVariantHash() : linhas.front());
    const QString o = (f.Memo1->toPlainText() + u' ' + ObservacaoPedido(f)).trimmed();
    ImpressaoFolha folha(r, m.folha, [&](const FimFolha& fim) { rodapeFrezzo(f, r, m, c, fim); });
    folha.itens(
        linhas,
        [&](int l, const QVariantHash& row) {
            r.ImpF(l, m.colDescricao, ColunaTexto(row, "DESCRICAO"), print::comp17);
            r.ImpF(l, m.colPeso, peso(row.value(QStringLiteral("PESO")), 15), print::comp17);
            r.ImpF(l, m.colQuantidade, quantidade(row.value(QStringLiteral("QUANTIDADE")), 10), print::comp17);
            r.ImpF(l, m.colNatureza, ColunaTexto(row, "NATUREZA_VOLUME"), print::comp17);
        },
        [&f](const QVariantHash& atual) { VerificaDiversos(f, atual); });
    folha.fechamento(m.para ? !o.isEmpty() : !f.Memo1->toPlainText().isEmpty());
    const QStringList pecas = m.para ? pecasFrezzoPara(o) : pecasFrezzo(o);
    folha.observacao(pecas);
    if (m.para && pecas.size() == 3)
        folha.linhaLivre(4, f.edGrau1->text() + u' ' + f.edGrau2->text(), print::comp17, true);
    folha.linhaLivre(m.folha.colunaObservacao, Temperatura(f), print::comp17, false);
    folha.fim();
}

// Aurelca's footer block, rows 24 to 34, in the page's default font.
void rodapeAurelca(TF_CertificadoInspecao& f, const QString& remetente, const QString& consignatario, const QDate& data,
                   const QVariantHash& a) {
    print::RDprint& r = f.RDprint1;
    r.Imp(24, 12, ColunaTexto(a, "NOTAS"));
    r.Imp(24, 45, f.edSerie->text());
    r.Imp(24, 75, f.edGrau1->text() + u' ' + f.edGrau2->text());
    r.Imp(26, 18, remetente);
    r.Imp(26, 56, OuDiversos(f, consignatario));
    r.Imp(27, 17, QStringLiteral("AURELCA - SIF ") + ColunaTexto(a, "SIF"));
    r.Imp(28, 23, QStringLiteral("AURELCA"));
    r.Imp(28, 56, f.Q_Empresa.fieldByName("NOME_EMPRESA").asString());
    r.Imp(29, 18, ColunaTexto(a, "PLACA_VEICULO"));
    r.Imp(29, 53, OuDiversos(f, ColunaTexto(a, "DESTINO")));
    r.Imp(30, 24, HoraLacre(f));
    r.Imp(31, 13, ColunaTexto(a, "NUMERO_LACRE"));
    if (f.edVias->value() > 0) r.Imp(32, 55, f.edVias->text());
    r.ImpF(34, 47, ColunaTexto(a, "PONTO_EMBARQUE").left(21), print::comp17);
    r.Imp(34, 66, data.toString(QStringLiteral("dd")));
    r.Imp(34, 71, MesExtenso(data.month()));
    r.Imp(34, 89, data.toString(QStringLiteral("yy")));
}

void imprimeAurelca(TF_CertificadoInspecao& f) {
    print::RDprint& r = f.RDprint1;
    AplicaPagina(r, {44, 94, {}, print::S10cpp, {}});
    f.Q_Relatorio.first();
    const LinhasLayout linhas = LinhasDoConjunto(f.Q_Relatorio);
    const QVariantHash primeira = linhas.empty() ? QVariantHash() : linhas.front();
    // The billing day is asked for only when no date was typed.
    const QDate digitada = f.dataEmissao();
    const QDate data =
        digitada.isValid() ? digitada : DataFaturamento(primeira.value(QStringLiteral("CODIGO_EMPRESA")));
    const QString o = (f.Memo1->toPlainText() + u' ' + ObservacaoPedido(f)).trimmed();
    const QString remetente = TextoOuValor(f.edit_remetente, ColunaTexto(primeira, "REMETENTE"));
    const QString consignatario = TextoOuValor(f.edit_consignatario, ColunaTexto(primeira, "CONSIGNATARIO"));
    GeometriaFolha g;
    g.primeiraLinha = 12;
    g.linhas = 10;
    g.textoContinua = QStringLiteral("CONTINUA...");
    g.colunaContinua = 4;
    g.aposUltimoItem = 1;
    g.fontesContinua = {};
    g.asteriscos = 90;
    g.colunaAsteriscos = 3;
    g.fontesAsteriscos = {};
    g.colunaObservacao = 4;
    g.fontesObservacao = {};
    ImpressaoFolha folha(r, g, [&](const FimFolha& fim) { rodapeAurelca(f, remetente, consignatario, data, fim.atual); });
    folha.itens(
        linhas,
        [&r](int l, const QVariantHash& row) {
            r.ImpF(l, 4, ColunaTexto(row, "DESCRICAO").left(50), print::comp17);
            r.Imp(l, 55, peso(row.value(QStringLiteral("PESO")), 10));
            r.Imp(l, 66, quantidade(row.value(QStringLiteral("QUANTIDADE")), 7));
            r.Imp(l, 78, ColunaTexto(row, "NATUREZA_VOLUME"));
        },
        [&f](const QVariantHash& atual) { VerificaDiversos(f, atual); });
    folha.fechamento(!o.isEmpty());
    QStringList pecas;
    for (int inicio = 0; inicio < 258 && inicio < o.size(); inicio += 86) pecas << peca(o.mid(inicio, 86));
    folha.observacao(pecas);
    folha.fim();
}

} // namespace

void ImprimeCertificadoSanitarioFrezzo(TF_CertificadoInspecao** forma) { imprimeFrezzo(JanelaInformada(forma), frezzo()); }

void ImprimeCertificadoSanitarioFrezzoPara(TF_CertificadoInspecao** forma) {
    imprimeFrezzo(JanelaInformada(forma), frezzoPara());
}

void ImprimeCertificadoSanitarioAurelca(TF_CertificadoInspecao** forma) { imprimeAurelca(JanelaInformada(forma)); }

} // namespace zelta::layouts
