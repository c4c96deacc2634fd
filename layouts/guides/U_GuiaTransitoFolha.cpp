#include "layouts/guides/U_GuiaTransitoFolha.h"

#include "layouts/U_JustificaTexto.h"
#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/FolhaItens.h"
#include "layouts/certificates/U_CertificadoCalfora.h"
#include "layouts/certificates/U_FolhaJanela.h"
#include "layouts/guides/U_GuiaTransitoCalfora.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

namespace zelta::layouts {

const char* const kSifGuiaCamdrel = "sif_guia_camdrel";
const char* const kSifGuiaBovanti = "sif_guia_bovanti";

namespace {

// The values a guide takes once, before its first line.
struct ValoresGuia {
    QString consignatario, remetente, embarcador;
    QDate data;
    QString sifPlanta; // the plant's SIF of the installation's settings
};

struct MembroGuia {
    GeometriaFolha folha;
    int colDescricao = 0, colPeso = 0, colQuantidade = 0, larguraQuantidade = 9, colNatureza = 0;
    const char* colunaNatureza = "NATUREZA_VOLUME";
    bool memoAparado = false;  // Memo1 comes back trimmed
    bool limpaDiversos = false; // the "DIVERSOS" state is cleared at the end
    std::function<void(print::RDprint&)> pagina;
    std::function<ValoresGuia(TF_CertificadoInspecao&, const QVariantHash& primeira)> valores;
    std::function<QStringList(TF_CertificadoInspecao&)> linhasMemo;
    std::function<QString(const QString& linha)> textoLinha;
    std::function<void(TF_CertificadoInspecao&, const ValoresGuia&, const FimFolha&)> bloco;
};

QString sifConfigurado(const char* coluna) { return LeConfiguracao(QString::fromLatin1(coluna)).toString().trimmed(); }

// The override edits (trimmed, not empty) or the first row's columns.
ValoresGuia digitadosOuPrimeira(TF_CertificadoInspecao& f, const QVariantHash& primeira) {
    ValoresGuia v;
    v.consignatario = TextoOuValor(f.edit_consignatario, ColunaTexto(primeira, "CONSIGNATARIO"));
    v.remetente = TextoOuValor(f.edit_remetente, ColunaTexto(primeira, "REMETENTE"));
    v.embarcador = TextoOuValor(f.edit_embarcador, ColunaTexto(primeira, "EMBARCADOR"));
    return v;
}

// The transfer value: Bovanti's only when its edit is not empty, Frezzo's always.
QString transferencia(const TF_CertificadoInspecao& f, const QLineEdit* edit, const QString& valor, bool mesmoVazio) {
    if (!f.CheckBox2->isChecked()) return valor;
    return mesmoVazio || !edit->text().isEmpty() ? edit->text() : valor;
}

void imprimeGuia(TF_CertificadoInspecao& f, const MembroGuia& m) {
    print::RDprint& r = f.RDprint2;
    m.pagina(r);
    f.Q_Relatorio.first();
    const LinhasLayout linhas = LinhasDoConjunto(f.Q_Relatorio);
    const QVariantHash primeira = linhas.empty() ? QVariantHash() : linhas.front();
    MemoDaJanela memo(f, m.memoAparado);
    memo.acrescentaObservacao(ColunaTexto(primeira, "OBSERVACAO_CERTIFICADO"));
    const ValoresGuia v = m.valores(f, primeira);
    ImpressaoFolha folha(r, m.folha, [&](const FimFolha& fim) { m.bloco(f, v, fim); });
    folha.itens(
        linhas,
        [&](int l, const QVariantHash& row) {
            r.ImpF(l, m.colDescricao, ColunaTexto(row, "DESCRICAO"), print::comp17);
            r.ImpF(l, m.colPeso, ValorAlinhado(core::Decimal::fromVariant(row.value(m.folha.colunaPeso)), "#,##0.000", 15),
                   print::comp17);
            r.ImpF(l, m.colQuantidade,
                   ValorAlinhado(core::Decimal::fromVariant(row.value(m.folha.colunaQuantidade)), "#,##0.00",
                                 m.larguraQuantidade),
                   print::comp17);
            r.ImpF(l, m.colNatureza, ColunaTexto(row, m.colunaNatureza), print::comp17);
        },
        [&f](const QVariantHash& atual) { VerificaDiversos(f, atual); });
    const QStringList linhasMemo = m.linhasMemo(f);
    folha.fechamento(!linhasMemo.isEmpty());
    QStringList textos;
    for (const QString& l : linhasMemo) textos << m.textoLinha(l);
    folha.observacao(textos);
    folha.fim();
    if (m.limpaDiversos) f.ChecouDiversos = f.ImprimeDiversos = false;
}

using Imp = std::function<void(int, int, const QString&, print::Fontes)>;
Imp impressora(print::RDprint& r) {
    return [&r](int l, int c, const QString& t, print::Fontes fo) { ImpressaoFolha::imprime(r, l, c, t, fo); };
}

QString pesoFolha(const FimFolha& fim) { return ValorAlinhado(fim.peso, "#,##0.000", 15); }
QString quantidadeFolha(const FimFolha& fim, int largura) { return ValorAlinhado(fim.quantidade, "#,##0.00", largura); }

// --- Camdrel ---------------------------------------------------------------------

void blocoCamdrel(TF_CertificadoInspecao& f, const ValoresGuia& v, const FimFolha& fim) {
    const Imp imp = impressora(f.RDprint2);
    const QVariantHash& a = fim.atual;
    imp(39, 19, ColunaTexto(a, "NOTAS"), print::comp17);
    imp(39, 56, f.edSerie->text(), print::comp17);
    imp(39, 73, pesoFolha(fim), print::comp17);
    imp(39, 95, quantidadeFolha(fim, 10), print::comp17);
    imp(42, 23, ColunaTexto(a, "PONTO_EMBARQUE"), print::comp20);
    imp(42, 84, v.remetente, print::comp20);
    imp(44, 23, QStringLiteral("CAMDREL"), print::comp20);
    imp(44, 88, OuDiversos(f, v.consignatario), print::comp20);
    imp(46, 33, QStringLiteral("S.I.F.: ") + v.sifPlanta, print::comp20);
    imp(46, 88, v.embarcador, print::comp20);
    imp(48, 26, ColunaTexto(a, "MEIO_TRANSPORTE"), print::comp20);
    imp(48, 84, OuDiversos(f, ColunaTexto(a, "DESTINO")), print::comp20);
    imp(50, 23, HoraLacre(f), print::comp20);
    const QString lacre = ColunaTexto(a, "NUMERO_LACRE");
    if (!lacre.isEmpty()) imp(50, 84, lacre + QStringLiteral(" / S.I.F ") + ColunaTexto(a, "SIF"), print::comp20);
    imp(51, 71, Picture(QStringLiteral("00"), f.edVias->value()), print::comp17);
    imp(54, 66, ColunaTexto(a, "CIDADE").left(20), print::comp17);
    imp(54, 97, v.data.toString(QStringLiteral("dd")), print::comp17);
    imp(54, 107, MesExtenso(v.data.month()), print::comp17);
    imp(54, 127, v.data.toString(QStringLiteral("yyyy")), print::comp17);
}

MembroGuia camdrel() {
    MembroGuia m;
    m.folha.primeiraLinha = 19;
    m.folha.linhas = 19;
    m.folha.asteriscos = 78;
    m.folha.colunaAsteriscos = 2;
    m.folha.colunaObservacao = 8;
    m.folha.rotulo = QStringLiteral("OBS:");
    m.folha.colunaRotulo = 4;
    m.folha.colunaQuantidade = QStringLiteral("NUMERO_VOLUMES");
    m.colDescricao = 4, m.colPeso = 73, m.colQuantidade = 95, m.colNatureza = 115;
    m.colunaNatureza = "EMBALAGEM";
    m.memoAparado = m.limpaDiversos = true;
    m.pagina = [](print::RDprint& r) {
        r.FonteTamanhoPadrao = print::S17cpp;
        r.TamanhoQteLPP = print::Oito;
        r.TamanhoQteLinhas = 68;
    };
    m.valores = [](TF_CertificadoInspecao& f, const QVariantHash& primeira) {
        ValoresGuia v = digitadosOuPrimeira(f, primeira);
        v.data = DataDigitadaOu(f, QDate());
        if (!v.data.isValid()) v.data = DataFaturamento(primeira.value(QStringLiteral("CODIGO_EMPRESA")));
        v.sifPlanta = sifConfigurado(kSifGuiaCamdrel);
        return v;
    };
    // The memo's lines as the window's memo wraps them.
    m.linhasMemo = [](TF_CertificadoInspecao& f) {
        const QString texto = f.Memo1->toPlainText();
        return texto.isEmpty() ? QStringList() : LinhasQuebradas(texto, kLarguraMemoGuiaCalforaNorte);
    };
    m.textoLinha = [](const QString& l) { return u' ' + JustificaTexto(l, 74); };
    m.bloco = blocoCamdrel;
    return m;
}

// --- Bovanti ---------------------------------------------------------------------

void blocoBovanti(TF_CertificadoInspecao& f, const ValoresGuia& v, const FimFolha& fim) {
    const Imp imp = impressora(f.RDprint2);
    const QVariantHash& a = fim.atual;
    const auto c17 = [&imp](int l, int c, const QString& t) { imp(l, c, t, print::comp17); };
    c17(24, 25, ColunaTexto(a, "NOTAS"));
    c17(24, 52, f.edSerie->text());
    c17(24, 70, pesoFolha(fim));
    c17(24, 90, quantidadeFolha(fim, 9));
    c17(24, 110, Temperatura(f));
    c17(27, 31, transferencia(f, f.edtPontoEmbarque, ColunaTexto(a, "PONTO_EMBARQUE"), false).left(21));
    c17(27, 90, transferencia(f, f.edtRemetente, ColunaTexto(a, "REMETENTE"), false));
    c17(28, 25, transferencia(f, f.edtMarca, QStringLiteral("BOVANTI - S.I.F.: ") + v.sifPlanta, false));
    c17(28, 90, OuDiversos(f, v.consignatario));
    c17(29, 35, transferencia(f, f.edtEstabelecimentoOrigem, ColunaTexto(a, "ESTABELECIMENTO_ORIGEM"), false));
    c17(29, 90, transferencia(f, f.edtEmbarcador, ColunaTexto(a, "EMBARCADOR"), false));
    c17(30, 50, ColunaTexto(a, "PLACA_VEICULO"));
    c17(30, 90, OuDiversos(f, ColunaTexto(a, "DESTINO")));
    c17(31, 39, HoraLacre(f));
    c17(31, 90, ColunaTexto(a, "NUMERO_LACRE") + QStringLiteral(" / S.I.F ") + ColunaTexto(a, "SIF"));
    c17(32, 80, f.edVias->text());
    imp(35, 33, AlinhaDireita(f.Q_Empresa.fieldByName("CIDADE").asString(), 30), print::normal);
    imp(35, 88, v.data.toString(QStringLiteral("dd")), print::normal);
    imp(35, 99, MesExtenso(v.data.month()), print::normal);
    imp(35, 126, v.data.toString(QStringLiteral("yy")), print::normal);
}

// Bovanti's and Frezzo's common sheet: ten lines, 74 asterisks and "OBS:" at
// column 6, the line's text from column 12.
MembroGuia guiaDezLinhas(int primeiraLinha) {
    MembroGuia m;
    m.folha.primeiraLinha = primeiraLinha;
    m.folha.linhas = 10;
    m.folha.asteriscos = 74;
    m.folha.colunaAsteriscos = 6;
    m.folha.colunaObservacao = 12;
    m.folha.rotulo = QStringLiteral("OBS:");
    m.folha.colunaRotulo = 6;
    m.colDescricao = 6, m.colPeso = 70, m.colQuantidade = 90, m.colNatureza = 110;
    m.pagina = [](print::RDprint& r) { r.FonteTamanhoPadrao = print::S17cpp; };
    m.linhasMemo = LinhasMemo;
    return m;
}

MembroGuia bovanti() {
    MembroGuia m = guiaDezLinhas(14);
    m.valores = [](TF_CertificadoInspecao&, const QVariantHash& primeira) {
        ValoresGuia v;
        v.consignatario = ColunaTexto(primeira, "CONSIGNATARIO");
        v.data = DataFaturamento(primeira.value(QStringLiteral("CODIGO_EMPRESA")));
        v.sifPlanta = sifConfigurado(kSifGuiaBovanti);
        return v;
    };
    m.textoLinha = [](const QString& l) { return u' ' + l.left(72); };
    m.bloco = blocoBovanti;
    return m;
}

// --- Frezzo ----------------------------------------------------------------------

// The plant's SIF before the sender or shipper, or the transfer edit.
QString comSif(const TF_CertificadoInspecao& f, const QLineEdit* edit, const QVariantHash& a, const QString& valor) {
    return transferencia(f, edit, ColunaTexto(a, "SIF_EMPRESA") + QStringLiteral(" - ") + valor, true);
}

void blocoFrezzo(TF_CertificadoInspecao& f, const ValoresGuia& v, const FimFolha& fim) {
    const Imp imp = impressora(f.RDprint2);
    const QVariantHash& a = fim.atual;
    const auto c17 = [&imp](int l, int c, const QString& t) { imp(l, c, t, print::comp17); };
    c17(25, 22, ColunaTexto(a, "NOTAS"));
    c17(25, 52, f.edSerie->text());
    c17(25, 70, pesoFolha(fim));
    c17(25, 90, quantidadeFolha(fim, 9));
    c17(25, 110, Temperatura(f));
    c17(27, 90, comSif(f, f.edtRemetente, a, v.remetente));
    c17(28, 25, transferencia(f, f.edtMarca,
                              ColunaTexto(a, "NOME_FANTASIA") + QStringLiteral(" - S.I.F.: ") + ColunaTexto(a, "SIF_EMPRESA"),
                              true));
    c17(28, 90, OuDiversos(f, v.consignatario));
    c17(29, 35, transferencia(f, f.edtEstabelecimentoOrigem, ColunaTexto(a, "ESTABELECIMENTO_ORIGEM"), true));
    c17(29, 90, comSif(f, f.edtEmbarcador, a, v.embarcador));
    c17(30, 50, ColunaTexto(a, "PLACA_VEICULO"));
    c17(30, 90, OuDiversos(f, ColunaTexto(a, "DESTINO")));
    c17(31, 35, HoraLacre(f));
    c17(31, 90, ColunaTexto(a, "NUMERO_LACRE") + QStringLiteral(" / S.I.F ") + ColunaTexto(a, "SIF"));
    imp(35, 54, transferencia(f, f.edtPontoEmbarque, ColunaTexto(a, "PONTO_EMBARQUE"), true).left(21), print::normal);
    imp(35, 91, v.data.toString(QStringLiteral("dd")), print::normal);
    imp(35, 103, MesExtenso(v.data.month()), print::normal);
    imp(35, 132, v.data.toString(QStringLiteral("yy")), print::normal);
}

// FrezzoPara's lower block, rows 30 to 40: no loading point, brand or origin;
// a sheet that ends among the memo's lines moves the notes and the series.
void blocoFrezzoPara(TF_CertificadoInspecao& f, const ValoresGuia& v, const FimFolha& fim) {
    const Imp imp = impressora(f.RDprint2);
    const QVariantHash& a = fim.atual;
    const auto c17 = [&imp](int l, int c, const QString& t) { imp(l, c, t, print::comp17); };
    c17(30, fim.naObservacao ? 27 : 23, ColunaTexto(a, "NOTAS"));
    c17(30, fim.naObservacao ? 50 : 53, f.edSerie->text());
    c17(30, 66, pesoFolha(fim));
    c17(30, 85, quantidadeFolha(fim, 10));
    c17(30, 108, Temperatura(f));
    c17(32, 88, comSif(f, f.edtRemetente, a, v.remetente));
    c17(33, 88, OuDiversos(f, v.consignatario));
    c17(34, 90, comSif(f, f.edtEmbarcador, a, v.embarcador));
    c17(35, 50, ColunaTexto(a, "PLACA_VEICULO"));
    c17(35, 88, OuDiversos(f, ColunaTexto(a, "DESTINO")));
    c17(36, 35, HoraLacre(f));
    c17(36, 88, ColunaTexto(a, "NUMERO_LACRE") + QStringLiteral(" / S.I.F ") + ColunaTexto(a, "SIF"));
    imp(40, 75, v.data.toString(QStringLiteral("dd")), print::normal);
    imp(40, 98, MesExtenso(v.data.month()), print::normal);
    imp(40, 125, v.data.toString(QStringLiteral("yyyy")), print::normal);
}

MembroGuia frezzo() {
    MembroGuia m = guiaDezLinhas(15);
    m.valores = [](TF_CertificadoInspecao& f, const QVariantHash& primeira) {
        ValoresGuia v = digitadosOuPrimeira(f, primeira);
        v.data = DataDigitadaOu(f, primeira.value(QStringLiteral("DATA_EMISSAO")).toDate());
        return v;
    };
    m.textoLinha = [](const QString& l) { return u' ' + JustificaTexto(l, 72); };
    m.bloco = blocoFrezzo;
    return m;
}

MembroGuia frezzoPara() {
    MembroGuia m = frezzo();
    m.folha.linhas = 14;
    m.folha.colunaAsteriscos = m.folha.colunaRotulo = 4;
    m.folha.colunaObservacao = 10;
    m.folha.fontesObservacao = m.folha.fontesRotulo = print::normal;
    m.colDescricao = 4, m.colPeso = 66, m.colQuantidade = 85, m.colNatureza = 108;
    m.memoAparado = true;
    m.bloco = blocoFrezzoPara;
    return m;
}

} // namespace

void ImprimeGuiaTransitoCamdrel(TF_CertificadoInspecao** forma) { imprimeGuia(JanelaInformada(forma), camdrel()); }
void ImprimeGuiaTransitoBovanti(TF_CertificadoInspecao** forma) { imprimeGuia(JanelaInformada(forma), bovanti()); }
void ImprimeGuiaTransitoFrezzo(TF_CertificadoInspecao** forma) { imprimeGuia(JanelaInformada(forma), frezzo()); }
void ImprimeGuiaTransitoFrezzoPara(TF_CertificadoInspecao** forma) { imprimeGuia(JanelaInformada(forma), frezzoPara()); }

} // namespace zelta::layouts
