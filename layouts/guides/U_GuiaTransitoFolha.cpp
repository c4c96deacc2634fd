/*
 * Prints the transit guides of the certificate window on its second printer, each described as
 * data and run through one common routine. A builder fills a MembroGuia with the item area, the
 * row layouts, the foot's cells and the functions that supply its values; imprimeGuia then reads
 * the report, adds the memo as note lines and prints the sheets. The values taken once are
 * gathered before printing, while the foot's cells are answered sheet by sheet from the current
 * row and the sheet's sums. The window is shared state: its report query is rewound, its memo
 * takes the first row's observation, and one guide also clears the "DIVERSOS" flags.
 */
#include "layouts/guides/U_GuiaTransitoFolha.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
#include "layouts/U_JustificaTexto.h"
#include "layouts/certificates/U_CertificadoCalfora.h"
#include "layouts/certificates/U_FolhaJanela.h"
#include "layouts/guides/U_FolhaGuia.h"
#include "layouts/guides/U_GuiaTransitoCalfora.h"
#include "layouts/DescricaoVerificada.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

namespace zelta::layouts {

// These hold names of settings columns, not SIF numbers; sifConfigurado looks the number up when a
// guide is printed.
const char* const kSifGuiaCamdrel = "sif_guia_camdrel";
const char* const kSifGuiaBovanti = "sif_guia_bovanti";

namespace {

// The values a guide takes once, before its first line.
struct ValoresGuia {
    // Bovanti fills only the consignee here; its sender and shipper are read from the current row
    // when the foot is printed.
    QString consignatario, remetente, embarcador;
    QDate data;
    // Stays empty on the Frezzo guides, which take SIF_EMPRESA from the row instead.
    QString sifPlanta; // the plant's SIF of the installation's settings
};

// A member: its sheet, its page, its maps, and the values its foot names.
struct MembroGuia {
    // Counted in printer rows: a first line of 19 with 19 lines covers rows 19 to 37. The zeros
    // are placeholders that each builder replaces.
    int primeiraLinha = 0, linhas = 0; // the item area
    // The order matters: itemGuia prints entry 0 as the weight and entry 1 as the quantity. The
    // same names key the sheet's sums, so pesoFolha and quantidadeFolha must ask for a name listed
    // here.
    std::vector<QString> somas = {QStringLiteral("PESO"), QStringLiteral("QUANTIDADE")};
    PaginaLayout pagina;
    std::vector<Posicao> item, asteriscos, memo;
    bool memoAparado = false;   // Memo1 comes back trimmed
    bool limpaDiversos = false; // the "DIVERSOS" state is cleared at the end
    // Called once per print, after the first row is known; on an empty report it receives an empty
    // row.
    std::function<ValoresGuia(TF_CertificadoInspecao&, const QVariantHash& primeira)> valores;
    // Called after the row's observation has gone to the memo. An empty list means the guide has
    // no observation lines.
    std::function<QStringList(TF_CertificadoInspecao&)> linhasMemo;
    // Shapes one memo line for print: both the leading blank and the cut or justification happen
    // here.
    std::function<QString(const QString& linha)> textoLinha;
    // The block at the foot of every sheet: its cells, and what each names
    // over the sheet's end (the row the run stands on, the sheet's sums).
    std::span<const Posicao> bloco;
    // Answers every cell name of `bloco`. A name without a branch of its own must end in
    // dataBloco, which reads it as a column of the row.
    std::function<QVariant(TF_CertificadoInspecao&, const ValoresGuia&, const PassoFolha&, const QString& campo)> valor;
};

// An item row: the description, the weight in 15, the quantity in `largura`
// and the kind of volume, at the member's columns.
std::vector<Posicao> itemGuia(int descricao, int peso, int quantidade, int largura, int natureza, const MembroGuia& m,
                              const char* colunaNatureza = "NATUREZA_VOLUME") {
    // Reads m.somas by position, so a member with other sum columns must set them before calling
    // this; otherwise the rows would print the default columns.
    return {
        NaLinhaGuia(descricao, QStringLiteral("DESCRICAO"), print::comp17),
        NaLinhaGuia(peso, m.somas[0], print::comp17, "", {mascara("#,##0.000"), alinhaDireita(15)}),
        NaLinhaGuia(quantidade, m.somas[1], print::comp17, "", {mascara("#,##0.00"), alinhaDireita(largura)}),
        NaLinhaGuia(natureza, QString::fromLatin1(colunaNatureza), print::comp17),
    };
}
// The closing line: `n` asterisks at the column.
std::vector<Posicao> asteriscosGuia(int n, int coluna, print::Fontes fontes = print::normal) {
    return {NaLinhaGuia(coluna, LiteralGuia(QString(n, u'*')), fontes)};
}
// A memo line's text, "OBS:" on the memo's first line and on a sheet's first row.
std::vector<Posicao> memoGuia(int rotulo, int texto, print::Fontes fontes = print::comp17) {
    // The label has two cells at one column because either condition is enough: the memo's first
    // line, or a memo line that opens a new sheet.
    return {
        NaLinhaGuia(rotulo, LiteralGuia(QStringLiteral("OBS:")), fontes, "PRIMEIRA"),
        NaLinhaGuia(rotulo, LiteralGuia(QStringLiteral("OBS:")), fontes, "topoDaFolha"),
        NaLinhaGuia(texto, kLinhaMemoGuia, fontes),
    };
}

QString sifConfigurado(const char* coluna) { return LeConfiguracao(QString::fromLatin1(coluna)).toString().trimmed(); }

// The override edits (trimmed, not empty) or the first row's columns.
ValoresGuia digitadosOuPrimeira(TF_CertificadoInspecao& f, const QVariantHash& primeira) {
    // The date and the plant's SIF are left unset here; a caller that prints them fills them in
    // afterwards.
    ValoresGuia v;
    v.consignatario = TextoOuValor(f.edit_consignatario, ColunaTexto(primeira, "CONSIGNATARIO"));
    v.remetente = TextoOuValor(f.edit_remetente, ColunaTexto(primeira, "REMETENTE"));
    v.embarcador = TextoOuValor(f.edit_embarcador, ColunaTexto(primeira, "EMBARCADOR"));
    return v;
}

// The transfer value: Bovanti's only when its edit is not empty, Frezzo's always.
QString transferencia(const TF_CertificadoInspecao& f, const QLineEdit* edit, const QString& valor, bool mesmoVazio) {
    // CheckBox2 is the switch: while it is off the edit is ignored, whatever it holds. With it on
    // and the edit blank, `mesmoVazio` decides: true prints a blank cell, false falls back to
    // `valor`. The text is not trimmed, so a single space counts as filled.
    if (!f.CheckBox2->isChecked()) return valor;
    return mesmoVazio || !edit->text().isEmpty() ? edit->text() : valor;
}

// An exact, case-sensitive match; any other setting, or none, gives false. The answer is only
// handed on to GanchosGuia.
bool metodoC() {
    return LeConfiguracao(QStringLiteral("calculo_faturamento")).toString() == QStringLiteral("METODO_C");
}

// The order of steps is fixed: the description is applied to the printer, the rows are read, the
// memo is completed and cut into lines, those lines join the item rows, and only then does
// printing start.
void imprimeGuia(TF_CertificadoInspecao& f, const MembroGuia& m) {
    print::RDprint& r = f.RDprint2;
    FolhaLayout folha = FolhaGuia(m.primeiraLinha, m.linhas, m.somas);
    folha.rodapes = {{kFonteGuia, m.bloco}};
    // One band carries three shapes of row: memo lines, the closing asterisks and the items, whose
    // entry has an empty key.
    DescricaoLayout d = DescricaoGuia({{kLinhaMemoGuia, m.memo}, {kAsteriscosGuia, m.asteriscos}, {{}, m.item}}, folha);
    d.pagina = m.pagina;
    // The band's rows: the report's item rows and the note lines the guide adds after them.
    d.colunas.insert(kItensGuia,
                     ColunasDoConjunto(f.Q_Relatorio, {kLinhaMemoGuia, kAsteriscosGuia, kNotaGuia, kPrimeiraGuia}));
    AplicaDescricao(r, d);
    // Rewinds the query, which may stand on any row, before its rows are collected.
    f.Q_Relatorio.first();
    const LinhasLayout itens = LinhasGuia(f.Q_Relatorio, m.somas);
    // Guards an empty report: front() on an empty list is undefined, so the values are then looked
    // up in an empty row.
    const QVariantHash primeira = itens.empty() ? QVariantHash() : itens.front();
    // Must come before linhasMemo, so that the observation is part of the text that gets broken
    // into lines. The object stays in scope until the print has ended.
    MemoDaJanela memo(f, m.memoAparado);
    memo.acrescentaObservacao(ColunaTexto(primeira, "OBSERVACAO_CERTIFICADO"));
    const ValoresGuia v = m.valores(f, primeira);
    const QStringList linhasMemo = m.linhasMemo(f);
    QStringList textos;
    for (const QString& l : linhasMemo) textos << m.textoLinha(l);
    // A copy, because the next call extends `linhas` while still reading the untouched item rows
    // from `itens`.
    LinhasLayout linhas = itens;
    AcrescentaNotasGuia(linhas, itens, m.somas, m.linhas, !linhasMemo.isEmpty(), textos);
    DadosLayout dados;
    // This hook and the foot's below capture locals by reference, so `dados` must not outlive this
    // function.
    dados.linhas.insert(kItensGuia, [&linhas] { return linhas; });
    GanchosGuia(f, dados, metodoC());
    dados.camposFolha.insert(kFonteGuia,
                             [&](const PassoFolha& p, const QString& campo) { return m.valor(f, v, p, campo); });
    VerificaDescricao(QStringLiteral("U_GuiaTransitoFolha"), d);
    ImprimeDescricao(r, d, dados);
    // Cleared after the print, so the state still stands while the foot's cells are filled, and
    // the next guide starts without it.
    if (m.limpaDiversos) f.ChecouDiversos = f.ImprimeDiversos = false;
}

// The sheet's sums: its weight, and its quantity (or volumes) in `largura`.
QString pesoFolha(const PassoFolha& p) {
    // Uses the mask and width of the item's weight cell, so the total has the same form as the
    // weights above it.
    return ValorAlinhado(core::Decimal::fromVariant(p.somas.value(QStringLiteral("PESO"))), "#,##0.000", 15);
}
// `coluna` must be one of the member's summed columns. Camdrel passes NUMERO_VOLUMES because it
// sums that in place of QUANTIDADE.
QString quantidadeFolha(const PassoFolha& p, int largura, const char* coluna = "QUANTIDADE") {
    return ValorAlinhado(core::Decimal::fromVariant(p.somas.value(QString::fromLatin1(coluna))), "#,##0.00", largura);
}
// The separator and the SIF are added even when the seal number is empty; Camdrel tests for that
// case in its own branch.
QString lacreComSif(const QVariantHash& a) {
    return ColunaTexto(a, "NUMERO_LACRE") + QStringLiteral(" / S.I.F ") + ColunaTexto(a, "SIF");
}
// The date cells of a block (the year in `ano`), else the row's column of that name.
QVariant dataBloco(const ValoresGuia& v, const QString& c, const QString& ano, const QVariantHash& a) {
    // For 7 March 2024 the day gives "07" and the year gives "24" with "yy" or "2024" with "yyyy".
    // The last line is the common fallback of every guide's cells, which is how NOTAS reaches the
    // row's column.
    if (c == u"DIA") return v.data.toString(QStringLiteral("dd"));
    if (c == u"MES") return MesExtenso(v.data.month());
    if (c == u"ANO") return v.data.toString(ano);
    return ColunaTexto(a, c.toLatin1().constData());
}

// --- Camdrel ---------------------------------------------------------------------

const Posicao kBlocoCamdrel[] = {
    CelulaGuia(39, 19, "NOTAS"),
    CelulaGuia(39, 56, "SERIE"),
    CelulaGuia(39, 73, "PESO_FOLHA"),
    CelulaGuia(39, 95, "QUANTIDADE_FOLHA"),
    CelulaGuia(42, 23, "PONTO_EMBARQUE", print::comp20),
    CelulaGuia(42, 84, "REMETENTE", print::comp20),
    CelulaGuia(44, 23, "\"CAMDREL\"", print::comp20),
    CelulaGuia(44, 88, "CONSIGNATARIO", print::comp20),
    CelulaGuia(46, 33, "SIF_PLANTA", print::comp20),
    CelulaGuia(46, 88, "EMBARCADOR", print::comp20),
    CelulaGuia(48, 26, "MEIO_TRANSPORTE", print::comp20),
    CelulaGuia(48, 84, "DESTINO", print::comp20),
    CelulaGuia(50, 23, "HORA_LACRE", print::comp20),
    CelulaGuia(50, 84, "LACRE", print::comp20),
    CelulaGuia(51, 71, "VIAS"),
    CelulaGuia(54, 66, "CIDADE"),
    CelulaGuia(54, 97, "DIA"),
    CelulaGuia(54, 107, "MES"),
    CelulaGuia(54, 127, "ANO"),
};

// `fim.atual` is the row the run stands on when the sheet ends, so the destination and seal can
// differ between sheets, while the values in `v` stay the same for the whole print.
QVariant valorCamdrel(TF_CertificadoInspecao& f, const ValoresGuia& v, const PassoFolha& fim, const QString& c) {
    const QVariantHash& a = fim.atual;
    if (c == u"SERIE") return f.edSerie->text();
    if (c == u"PESO_FOLHA") return pesoFolha(fim);
    if (c == u"QUANTIDADE_FOLHA") return quantidadeFolha(fim, 10, "NUMERO_VOLUMES");
    if (c == u"REMETENTE") return v.remetente;
    if (c == u"CONSIGNATARIO") return OuDiversos(f, v.consignatario);
    if (c == u"SIF_PLANTA") return QStringLiteral("S.I.F.: ") + v.sifPlanta;
    if (c == u"EMBARCADOR") return v.embarcador;
    if (c == u"DESTINO") return OuDiversos(f, ColunaTexto(a, "DESTINO"));
    if (c == u"HORA_LACRE") return HoraLacre(f);
    // An empty seal number blanks the whole cell, so the SIF is not printed alone after a
    // separator.
    if (c == u"LACRE") {
        const QString lacre = ColunaTexto(a, "NUMERO_LACRE");
        return lacre.isEmpty() ? QString() : lacre + QStringLiteral(" / S.I.F ") + ColunaTexto(a, "SIF");
    }
    if (c == u"VIAS") return Picture(QStringLiteral("00"), f.edVias->value());
    // Cut to 20 characters: from column 66 the city ends at column 85 at the latest, clear of the
    // day at column 97.
    if (c == u"CIDADE") return ColunaTexto(a, "CIDADE").left(20);
    return dataBloco(v, c, QStringLiteral("yyyy"), a);
}

// The item area covers rows 19 to 37 and the foot starts at row 39; a change to either number has
// to keep them apart.
MembroGuia camdrel() {
    MembroGuia m;
    m.primeiraLinha = 19;
    m.linhas = 19;
    // Set before itemGuia, which copies these names into the item cells.
    m.somas = {QStringLiteral("PESO"), QStringLiteral("NUMERO_VOLUMES")};
    m.item = itemGuia(4, 73, 95, 9, 115, m, "EMBALAGEM");
    m.asteriscos = asteriscosGuia(78, 2);
    // "OBS:" takes columns 4 to 7 and the text starts at 8; the blank that textoLinha puts in
    // front keeps the two apart.
    m.memo = memoGuia(4, 8);
    m.memoAparado = m.limpaDiversos = true;
    m.pagina = {68, 0, print::Oito, print::S17cpp, {}};
    m.valores = [](TF_CertificadoInspecao& f, const QVariantHash& primeira) {
        ValoresGuia v = digitadosOuPrimeira(f, primeira);
        // The invalid date passed as fallback marks that nothing was typed; only then is the
        // billing date of the first row's company looked up.
        v.data = DataDigitadaOu(f, QDate());
        if (!v.data.isValid()) v.data = DataFaturamento(primeira.value(QStringLiteral("CODIGO_EMPRESA")));
        v.sifPlanta = sifConfigurado(kSifGuiaCamdrel);
        return v;
    };
    // The memo's lines as the window's memo wraps them.
    m.linhasMemo = [](TF_CertificadoInspecao& f) {
        // An empty memo returns no lines at all, so imprimeGuia sees that there is no observation
        // to add.
        const QString texto = f.Memo1->toPlainText();
        return texto.isEmpty() ? QStringList() : LinhasQuebradas(texto, kLarguraMemoGuiaCalforaNorte);
    };
    // The 74 must stay equal to the width the lines were broken at above. With the leading blank a
    // full line takes 75 characters.
    m.textoLinha = [](const QString& l) { return u' ' + JustificaTexto(l, 74); };
    // `bloco` is only a view of the cells. The array lives as long as the program, so the member
    // can be copied and returned without the view dangling.
    m.bloco = kBlocoCamdrel;
    m.valor = valorCamdrel;
    return m;
}

// --- Bovanti ---------------------------------------------------------------------

const Posicao kBlocoBovanti[] = {
    CelulaGuia(24, 25, "NOTAS"),
    CelulaGuia(24, 52, "SERIE"),
    CelulaGuia(24, 70, "PESO_FOLHA"),
    CelulaGuia(24, 90, "QUANTIDADE_FOLHA"),
    CelulaGuia(24, 110, "TEMPERATURA"),
    CelulaGuia(27, 31, "PONTO_EMBARQUE"),
    CelulaGuia(27, 90, "REMETENTE"),
    CelulaGuia(28, 25, "MARCA"),
    CelulaGuia(28, 90, "CONSIGNATARIO"),
    CelulaGuia(29, 35, "ESTABELECIMENTO_ORIGEM"),
    CelulaGuia(29, 90, "EMBARCADOR"),
    CelulaGuia(30, 50, "PLACA_VEICULO"),
    CelulaGuia(30, 90, "DESTINO"),
    CelulaGuia(31, 39, "HORA_LACRE"),
    CelulaGuia(31, 90, "LACRE"),
    CelulaGuia(32, 80, "VIAS"),
    CelulaGuia(35, 33, "CIDADE", print::normal),
    CelulaGuia(35, 88, "DIA", print::normal),
    CelulaGuia(35, 99, "MES", print::normal),
    CelulaGuia(35, 126, "ANO", print::normal),
};

// The transfer edits replace the row's values only when filled, hence the `false` in each call.
// NOTAS and PLACA_VEICULO have no branch and come from the row through dataBloco.
QVariant valorBovanti(TF_CertificadoInspecao& f, const ValoresGuia& v, const PassoFolha& fim, const QString& c) {
    const QVariantHash& a = fim.atual;
    if (c == u"SERIE") return f.edSerie->text();
    if (c == u"PESO_FOLHA") return pesoFolha(fim);
    if (c == u"QUANTIDADE_FOLHA") return quantidadeFolha(fim, 9);
    if (c == u"TEMPERATURA") return Temperatura(f);
    if (c == u"PONTO_EMBARQUE")
        return transferencia(f, f.edtPontoEmbarque, ColunaTexto(a, "PONTO_EMBARQUE"), false).left(21);
    if (c == u"REMETENTE") return transferencia(f, f.edtRemetente, ColunaTexto(a, "REMETENTE"), false);
    // The fallback joins the fixed brand with the SIF from the settings; a typed brand replaces
    // the whole text, SIF included.
    if (c == u"MARCA") return transferencia(f, f.edtMarca, QStringLiteral("BOVANTI - S.I.F.: ") + v.sifPlanta, false);
    if (c == u"CONSIGNATARIO") return OuDiversos(f, v.consignatario);
    if (c == u"ESTABELECIMENTO_ORIGEM")
        return transferencia(f, f.edtEstabelecimentoOrigem, ColunaTexto(a, "ESTABELECIMENTO_ORIGEM"), false);
    if (c == u"EMBARCADOR") return transferencia(f, f.edtEmbarcador, ColunaTexto(a, "EMBARCADOR"), false);
    if (c == u"DESTINO") return OuDiversos(f, ColunaTexto(a, "DESTINO"));
    if (c == u"HORA_LACRE") return HoraLacre(f);
    if (c == u"LACRE") return lacreComSif(a);
    if (c == u"VIAS") return f.edVias->text();
    // Taken from the company query, not from the report's row. Right-aligned in 30 columns from
    // column 33, a ten-letter city gets 20 blanks in front and ends at column 62.
    if (c == u"CIDADE") return AlinhaDireita(f.Q_Empresa.fieldByName("CIDADE").asString(), 30);
    return dataBloco(v, c, QStringLiteral("yy"), a);
}

// Bovanti's and Frezzo's common sheet: ten lines, 74 asterisks and "OBS:" at
// column 6, the line's text from column 12.
MembroGuia guiaDezLinhas(int primeiraLinha) {
    // Leaves `valores`, `textoLinha`, `bloco` and `valor` for the caller to set; calling an empty
    // std::function throws, so a new member built on this must fill all three functions.
    MembroGuia m;
    m.primeiraLinha = primeiraLinha;
    m.linhas = 10;
    m.item = itemGuia(6, 70, 90, 9, 110, m);
    m.asteriscos = asteriscosGuia(74, 6);
    m.memo = memoGuia(6, 12);
    m.pagina = {0, 0, {}, print::S17cpp, {}};
    m.linhasMemo = LinhasMemo;
    return m;
}

// Ten lines from row 14 end at row 23, directly above the foot's first row, 24.
MembroGuia bovanti() {
    MembroGuia m = guiaDezLinhas(14);
    // Neither the override edits nor a typed date is read here: the consignee is the first row's
    // and the date is the billing date of its company.
    m.valores = [](TF_CertificadoInspecao&, const QVariantHash& primeira) {
        ValoresGuia v;
        v.consignatario = ColunaTexto(primeira, "CONSIGNATARIO");
        v.data = DataFaturamento(primeira.value(QStringLiteral("CODIGO_EMPRESA")));
        v.sifPlanta = sifConfigurado(kSifGuiaBovanti);
        return v;
    };
    // Cuts the line at 72 characters without justifying it, so anything beyond that is not
    // printed.
    m.textoLinha = [](const QString& l) { return u' ' + l.left(72); };
    m.bloco = kBlocoBovanti;
    m.valor = valorBovanti;
    return m;
}

// --- Frezzo ----------------------------------------------------------------------

// The plant's SIF before the sender or shipper, or the transfer edit.
QString comSif(const TF_CertificadoInspecao& f, const QLineEdit* edit, const QVariantHash& a, const QString& valor) {
    // The SIF prefix belongs to the fallback only. With the transfer on, the edit is printed
    // alone, and a blank edit leaves the cell blank.
    return transferencia(f, edit, ColunaTexto(a, "SIF_EMPRESA") + QStringLiteral(" - ") + valor, true);
}

// Row 25 follows directly on the item area, rows 15 to 24. The loading point stands here on the
// date's row, in the normal font.
const Posicao kBlocoFrezzo[] = {
    CelulaGuia(25, 22, "NOTAS"),
    CelulaGuia(25, 52, "SERIE"),
    CelulaGuia(25, 70, "PESO_FOLHA"),
    CelulaGuia(25, 90, "QUANTIDADE_FOLHA"),
    CelulaGuia(25, 110, "TEMPERATURA"),
    CelulaGuia(27, 90, "REMETENTE"),
    CelulaGuia(28, 25, "MARCA"),
    CelulaGuia(28, 90, "CONSIGNATARIO"),
    CelulaGuia(29, 35, "ESTABELECIMENTO_ORIGEM"),
    CelulaGuia(29, 90, "EMBARCADOR"),
    CelulaGuia(30, 50, "PLACA_VEICULO"),
    CelulaGuia(30, 90, "DESTINO"),
    CelulaGuia(31, 35, "HORA_LACRE"),
    CelulaGuia(31, 90, "LACRE"),
    CelulaGuia(35, 54, "PONTO_EMBARQUE", print::normal),
    CelulaGuia(35, 91, "DIA", print::normal),
    CelulaGuia(35, 103, "MES", print::normal),
    CelulaGuia(35, 132, "ANO", print::normal),
};

// The Frezzo firm's two guides: the sender and shipper with the company's
// SIF, the transfer's edits in place of the row's even when blank.
QVariant valorFrezzos(TF_CertificadoInspecao& f, const ValoresGuia& v, const PassoFolha& fim, const QString& c,
                      int larguraQuantidade, const QString& ano) {
    // Three sources compete for the sender and shipper: the transfer edit when CheckBox2 is on,
    // else the override edit kept in `v`, else the first row's column. The last two get the SIF
    // prefix.
    const QVariantHash& a = fim.atual;
    if (c == u"SERIE") return f.edSerie->text();
    if (c == u"PESO_FOLHA") return pesoFolha(fim);
    if (c == u"QUANTIDADE_FOLHA") return quantidadeFolha(fim, larguraQuantidade);
    if (c == u"TEMPERATURA") return Temperatura(f);
    if (c == u"REMETENTE") return comSif(f, f.edtRemetente, a, v.remetente);
    if (c == u"MARCA")
        return transferencia(
            f, f.edtMarca,
            ColunaTexto(a, "NOME_FANTASIA") + QStringLiteral(" - S.I.F.: ") + ColunaTexto(a, "SIF_EMPRESA"), true);
    if (c == u"CONSIGNATARIO") return OuDiversos(f, v.consignatario);
    if (c == u"ESTABELECIMENTO_ORIGEM")
        return transferencia(f, f.edtEstabelecimentoOrigem, ColunaTexto(a, "ESTABELECIMENTO_ORIGEM"), true);
    if (c == u"EMBARCADOR") return comSif(f, f.edtEmbarcador, a, v.embarcador);
    if (c == u"DESTINO") return OuDiversos(f, ColunaTexto(a, "DESTINO"));
    if (c == u"HORA_LACRE") return HoraLacre(f);
    if (c == u"LACRE") return lacreComSif(a);
    if (c == u"PONTO_EMBARQUE")
        return transferencia(f, f.edtPontoEmbarque, ColunaTexto(a, "PONTO_EMBARQUE"), true).left(21);
    return dataBloco(v, c, ano, a);
}

// The quantity total keeps the width of 9 used by the item rows, and the year has two digits.
QVariant valorFrezzo(TF_CertificadoInspecao& f, const ValoresGuia& v, const PassoFolha& fim, const QString& c) {
    return valorFrezzos(f, v, fim, c, 9, QStringLiteral("yy"));
}

// FrezzoPara's lower block, rows 30 to 40: no loading point, brand or origin;
// a sheet that ends among the memo's lines moves the notes and the series.
const Posicao kBlocoFrezzoPara[] = {
    CelulaGuia(30, 27, "NOTAS", print::comp17, "naObservacao"),
    CelulaGuia(30, 23, "NOTAS", print::comp17, "!naObservacao"),
    CelulaGuia(30, 50, "SERIE", print::comp17, "naObservacao"),
    CelulaGuia(30, 53, "SERIE", print::comp17, "!naObservacao"),
    CelulaGuia(30, 66, "PESO_FOLHA"),
    CelulaGuia(30, 85, "QUANTIDADE_FOLHA"),
    CelulaGuia(30, 108, "TEMPERATURA"),
    CelulaGuia(32, 88, "REMETENTE"),
    CelulaGuia(33, 88, "CONSIGNATARIO"),
    CelulaGuia(34, 90, "EMBARCADOR"),
    CelulaGuia(35, 50, "PLACA_VEICULO"),
    CelulaGuia(35, 88, "DESTINO"),
    CelulaGuia(36, 35, "HORA_LACRE"),
    CelulaGuia(36, 88, "LACRE"),
    CelulaGuia(40, 75, "DIA", print::normal),
    CelulaGuia(40, 98, "MES", print::normal),
    CelulaGuia(40, 125, "ANO", print::normal),
};

// The branches for brand, origin and loading point are not reached from this guide, since its
// block has no such cells.
QVariant valorFrezzoPara(TF_CertificadoInspecao& f, const ValoresGuia& v, const PassoFolha& fim, const QString& c) {
    return valorFrezzos(f, v, fim, c, 10, QStringLiteral("yyyy"));
}

// The date is the typed one, else the first row's issue date; unlike Camdrel and Bovanti, the
// billing date is not consulted.
MembroGuia frezzo() {
    MembroGuia m = guiaDezLinhas(15);
    m.valores = [](TF_CertificadoInspecao& f, const QVariantHash& primeira) {
        ValoresGuia v = digitadosOuPrimeira(f, primeira);
        v.data = DataDigitadaOu(f, primeira.value(QStringLiteral("DATA_EMISSAO")).toDate());
        return v;
    };
    m.textoLinha = [](const QString& l) { return u' ' + JustificaTexto(l, 72); };
    m.bloco = kBlocoFrezzo;
    m.valor = valorFrezzo;
    return m;
}

// Starts from Frezzo's member and keeps its first line, page, values and memo functions, so a
// change in frezzo() or guiaDezLinhas reaches this guide too. Fourteen lines from row 15 end at
// row 28, above the foot at row 30.
MembroGuia frezzoPara() {
    MembroGuia m = frezzo();
    m.linhas = 14;
    // Replaces the inherited cells, whose columns were fixed when guiaDezLinhas built them.
    m.item = itemGuia(4, 66, 85, 9, 108, m);
    m.asteriscos = asteriscosGuia(74, 4);
    m.memo = memoGuia(4, 10, print::normal);
    m.memoAparado = true;
    m.bloco = kBlocoFrezzoPara;
    m.valor = valorFrezzoPara;
    return m;
}

} // namespace

// Each entry point builds its member anew, and the temporary lives until imprimeGuia returns, so
// no layout state passes from one print to the next.
void ImprimeGuiaTransitoCamdrel(TF_CertificadoInspecao** forma) { imprimeGuia(JanelaInformada(forma), camdrel()); }
void ImprimeGuiaTransitoBovanti(TF_CertificadoInspecao** forma) { imprimeGuia(JanelaInformada(forma), bovanti()); }
void ImprimeGuiaTransitoFrezzo(TF_CertificadoInspecao** forma) { imprimeGuia(JanelaInformada(forma), frezzo()); }
void ImprimeGuiaTransitoFrezzoPara(TF_CertificadoInspecao** forma) { imprimeGuia(JanelaInformada(forma), frezzoPara()); }

} // namespace zelta::layouts
