/*
 * Prints the Calfora, CalforaNorte and Graniva certificates from the rows of the window's
 * Q_Relatorio, sending them to RDprint2. Calfora and CalforaNorte share `imprime`, which cuts the
 * rows into certificates and feeds each to the short-certificate printer through hooks that fill
 * the footer. Graniva instead builds a list of marked rows and a sheet description, and lets the
 * layout engine place them. The layouts that replace the report's SQL first create a
 * RelatorioDaJanela, so the window's query is restored however they end. The footer positions and
 * `valorRodape` serve all of them, each one supplying its own Rodape.
 */
#include "layouts/certificates/U_CertificadoCalfora.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
#include "layouts/certificates/U_CertificadoCurto.h"
#include "layouts/DescricaoVerificada.h"
#include "platform/core/Exception.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTimeEdit>

namespace zelta::layouts {

const char* const kRemetentePlantaCalfora = "VARDELINA";
const char* const kEmbarcadorCalfora = "FRIGORIFICO CALFORA LTDA";

QString ValorAlinhado(const core::Decimal& valor, const char* formato, int largura) {
    return AlinhaDireita(Picture(QString::fromLatin1(formato), valor.toVariant()), largura);
}

// Takes its copy of the SQL and of the open state at construction, so it has to be created before
// the layout closes the query or changes its text.
RelatorioDaJanela::RelatorioDaJanela(db::Query& q) : q_(q), linhas_(q.sql().lines()), aberto_(q.active()) {}

RelatorioDaJanela::~RelatorioDaJanela() {
    try {
        // The query is closed before its text is replaced, and is reopened only if it was open at
        // construction. Reopening runs the SQL again, so the window gets fresh rows and not its
        // former cursor position.
        q_.close();
        q_.sql().setLines(linhas_);
        if (aberto_) q_.open();
    } catch (...) {
        // The print's own error is the one the clerk sees.
    }
}


namespace {

// The per-invoice query of the selected orders (key 0). %1 and %2 take
// Graniva's extra columns: the order's certificate observation (selected and
// grouped) and the count of its note's rows.
const char* const kRelatorioPorNota = R"SQL(SELECT TMP.*,
       DECODE(CONSIGNATARIO_INI, CONSIGNATARIO_FIM, CONSIGNATARIO_INI, 'DIVERSOS') CONSIGNATARIO,
       DECODE(DESTINO_INI, DESTINO_FIM, DESTINO_INI, 'DIVERSOS') DESTINO,
       DECODE(ENDERECO_DESTINO_INI, ENDERECO_DESTINO_FIM, ENDERECO_DESTINO_INI, 'DIVERSOS') ENDERECO_DESTINO%2
  FROM (SELECT DECODE(C.DESCRICAO,NULL,NVL(PROD.DESCRICAO_CERTIFICADO,PROD.DESCRICAO_FATURAMENTO), C.DESCRICAO) DESCRICAO,
               PROD.ESPECIE_VOLUME NATUREZA_VOLUME,
               EMPRESA.CIDADE||' - '||EMPRESA.UF PONTO_EMBARQUE,
               EMPRESA.CIDADE CIDADE,
               EMPRESA.ENDERECO||' '||EMPRESA.NUMERO ENDERECO_ORIGEM,
               EMPRESA.RAZAO_SOCIAL REMETENTE,
               EMPRESA.RAZAO_SOCIAL EMBARCADOR,
               MAX(NVL(NOTA.MARCA, ' ')) MARCA,
               MIN(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_INI,
               MAX(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_FIM,
               EMPRESA.ESTABELECIMENTO_ORIGEM ESTABELECIMENTO_ORIGEM,
               SUBSTR(ZELTA_FRO.DESCRICAO_EQUIPAMENTO(ROMANEIO.CODIGO_VEICULO),1,100)||' PLACA: '||ROMANEIO.PLACA_VEICULO MEIO_TRANSPORTE,
               ROMANEIO.PLACA_VEICULO PLACA_VEICULO,
               MIN(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_INI,
               MAX(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_FIM,
               MIN(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_INI,
               MAX(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_FIM,
               TO_CHAR(ROMANEIO.DATA_SAIDA, 'HH24:MI') HORA_LACRE,
               ROMANEIO.NUMERO_LACRE NUMERO_LACRE,
               NOTA.NOTA_SAIDA NOTAS,
               DECODE(NVL(C.QUANTIDADE,0), 0, SUM(ITEM.QUANTIDADE), SUM(ITEM.QUANTIDADE) * NVL(C.QUANTIDADE,0)) QUANTIDADE,
               DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), (SUM(ITEM.PESO) * NVL(C.PERCENTUAL,0))/100)) PESO,
               COUNT(*) OVER() QUANTIDADE_TOTAL,
               SUM(DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), (SUM(ITEM.PESO) * NVL(C.PERCENTUAL,0))/100))) OVER() PESO_TOTAL,
               NOTA.DATA_EMISSAO DATA_EMISSAO,
               PROD.SIF SIF,
               PROD.CODIGO_PRODUTO CODIGO_PRODUTO,
               PED.SEQUENCIAL_PEDIDO SEQUENCIAL_PEDIDO%1
          FROM ZELTA_MAT.NOTA_SAIDA NOTA, ZELTA_FIN.CLIENTE, ZELTA_FIS.EMPRESA, ZELTA_VEN.ROMANEIO,
               ZELTA_VEN.ITEM_SAIDA_PRODUTO ITEM, ZELTA_VEN.PRODUTO PROD, ZELTA_VEN.PEDIDO PED,
               ZELTA_VEN.COMPOSICAO_CERTIFICADO C
         WHERE NOTA.CODIGO_CLIENTE = CLIENTE.CODIGO_CLIENTE
           AND NOTA.CODIGO_EMPRESA = EMPRESA.CODIGO_EMPRESA
           AND NOTA.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO
           AND NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA
           AND NOTA.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO
           AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO
           AND PED.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO
           AND ITEM.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO(+)
           AND PED.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE=0)
           AND (NOTA.SITUACAO = 'G' OR NOTA.SITUACAO = 'I')
         GROUP BY PROD.DESCRICAO_CERTIFICADO, PROD.DESCRICAO_FATURAMENTO, PROD.ESPECIE_VOLUME, PROD.CODIGO_PRODUTO,
               EMPRESA.CIDADE||' - '||EMPRESA.UF, EMPRESA.CIDADE, EMPRESA.ENDERECO||' '||EMPRESA.NUMERO,
               EMPRESA.RAZAO_SOCIAL, EMPRESA.ESTABELECIMENTO_ORIGEM, ROMANEIO.NUMERO_LACRE, ROMANEIO.DATA_SAIDA,
               ROMANEIO.CODIGO_VEICULO, ROMANEIO.PLACA_VEICULO, NOTA.DATA_EMISSAO, NOTA.NOTA_SAIDA,
               PED.SEQUENCIAL_PEDIDO%1, PROD.SIF, C.QUANTIDADE, C.PERCENTUAL, C.DESCRICAO) TMP
 ORDER BY NOTAS, CODIGO_PRODUTO)SQL";

// Fills the two placeholders of the query. In the SQL a composition percentage takes its share of
// the weight, so 250 at 40 gives 100, while null or zero keeps the whole 250; a composition
// quantity multiplies the item quantity in the same way, 10 times 2 giving 20. The outer join
// keeps products without a composition, and a product with several differing compositions yields a
// row for each.
QString relatorioPorNota(bool graniva) {
    QString sql = QString::fromUtf8(kRelatorioPorNota);
    // Without Graniva both placeholders must still be removed, since a leftover %1 or %2 would
    // reach the database as part of the SQL.
    if (!graniva) return sql.replace(QStringLiteral("%1"), QString()).replace(QStringLiteral("%2"), QString());
    const QString observacao = QStringLiteral("PED.OBSERVACAO_CERTIFICADO");
    // The select list is handled first, by matching its whole text, because there the column takes
    // an alias. The %1 that remains is the one in GROUP BY, where an alias is not allowed.
    sql.replace(QStringLiteral("PED.SEQUENCIAL_PEDIDO SEQUENCIAL_PEDIDO%1"),
                QStringLiteral("PED.SEQUENCIAL_PEDIDO SEQUENCIAL_PEDIDO,\n               ") + observacao +
                    QStringLiteral(" OBSERVACAO_CERTIFICADO"));
    sql.replace(QStringLiteral("%1"), QStringLiteral(", ") + observacao);
    // This count is taken over the grouped rows, so it equals the number of lines a note has in
    // the result. `imprimeGraniva` compares its running count with it to recognise a note's last
    // item.
    return sql.replace(QStringLiteral("%2"), QStringLiteral(",\n       COUNT(1) OVER(PARTITION BY NOTAS) QTDE_ITEM_NOTA"));
}

// The window as the mid-size family sees it: the report, the second
// printer, the observation memo and the window's own "DIVERSOS" rule.
class JanelaSegundaImpressora : public DialogoCertificado {
public:
    // Holds the window by reference, so the adapter must not outlive it.
    explicit JanelaSegundaImpressora(TF_CertificadoInspecao& f) : f_(f) {}
    db::DataSet& relatorio() override { return f_.Q_Relatorio; }
    print::RDprint& impressora() override { return f_.RDprint2; }
    QString memo() const override { return f_.Memo1->toPlainText(); }
    int linhasMemo() const override {
        // An empty text document still has one block, so without this test an empty memo would
        // count as one line.
        return f_.Memo1->toPlainText().isEmpty() ? 0 : f_.Memo1->document()->blockCount();
    }
    void VerificaDiversos(const QString& consignatario, const QString& destino) override {
        // The base rule runs first and the window's own follows, told whether the billing
        // configuration is METODO_C. The setting is read again at each call.
        DialogoCertificado::VerificaDiversos(consignatario, destino);
        f_.VerificaDiversosCertificado(
            consignatario, destino,
            LeConfiguracao(QStringLiteral("calculo_faturamento")).toString() == QStringLiteral("METODO_C"));
    }

private:
    TF_CertificadoInspecao& f_;
};

QString numero(const core::Decimal& valor, const char* formato, int largura) {
    return ValorAlinhado(valor, formato, largura);
}

struct Variante {
    // True selects CalforaNorte: a certificate per invoice, sender from the row, shipper from
    // Q_Empresa and the quantity at column 96. False selects Calfora, with a single certificate
    // and the quantity at column 97.
    bool norte = false;
};

// The first row's sender and shipper; the plant itself as the sender means
// company 3's name and the plant as the shipper.
struct Remetentes {
    QString remetente, embarcador;
};
Remetentes remetentes(const QVariantHash& primeira) {
    // With no rows the hash is empty and both names come out as empty strings, which do not match
    // the plant's name, so no lookup is made.
    Remetentes r{primeira.value(QStringLiteral("REMETENTE")).toString(),
                 primeira.value(QStringLiteral("EMBARCADOR")).toString()};
    // The match is exact, including case and spaces. Sender and shipper are replaced together, so
    // the shipper read from the row is dropped here.
    if (r.remetente == QString::fromLatin1(kRemetentePlantaCalfora)) {
        r.remetente = db::Query::scalar(QStringLiteral("Select Razao_Social"
                                                       "  from zelta_fis.empresa"
                                                       " where codigo_empresa = 3"),
                                        {}, QString())
                          .toString();
        r.embarcador = QString::fromLatin1(kEmbarcadorCalfora);
    }
    return r;
}

// What the footer block prints besides the form's edits and the row's
// transport and seal: each member fills it its own way.
struct Rodape {
    QString notas, remetente, consignatario, embarcador, destino;
    QDate data;
};

// The footer block, rows 24 to 34, over the form's edits and the row's
// transport and seal.
std::vector<Posicao> posicoesRodape(int colQuantidade) {
    // The names listed here are the keys `valorRodape` answers to. A name added here without a
    // branch there is looked up as a column of the current row.
    constexpr auto c17 = print::comp17;
    return {
        {24, 22, QStringLiteral("NOTAS"), {}, c17},
        {24, 52, QStringLiteral("SERIE"), {}, c17},
        {24, 76, QStringLiteral("PESO"), {}, c17},
        {24, colQuantidade, QStringLiteral("QUANTIDADE"), {}, c17},
        {24, 116, QStringLiteral("GRAUS"), {}, c17},
        {26, 86, QStringLiteral("REMETENTE"), {}, c17},
        {27, 86, QStringLiteral("CONSIGNATARIO"), {}, c17},
        {28, 86, QStringLiteral("EMBARCADOR"), {}, c17},
        {29, 29, QStringLiteral("MEIO_TRANSPORTE"), {}, c17},
        {29, 86, QStringLiteral("DESTINO"), {}, c17},
        {30, 30, QStringLiteral("HORA_LACRE"), {}, c17},
        {30, 86, QStringLiteral("NUMERO_LACRE"), {}, c17},
        {31, 61, QStringLiteral("VIAS"), {}, c17},
        {34, 76, QStringLiteral("DIA"), {}, print::normal},
        {34, 86, QStringLiteral("MES"), {}, print::normal},
        {34, 126, QStringLiteral("ANO"), {}, print::normal},
    };
}

// Resolves one footer name to its value. Weight and quantity come in as arguments because the
// layouts keep their totals in different places: the dialog adapter for `imprime`, the sheet's
// sums for Graniva.
QVariant valorRodape(TF_CertificadoInspecao& f, const core::Decimal& peso, const core::Decimal& quantidade,
                     const Rodape& v, const QVariantHash& atual, const QString& n) {
    if (n == u"NOTAS") return v.notas;
    if (n == u"SERIE") return f.edSerie->text();
    if (n == u"PESO") return numero(peso, "#,##0.000", 15);
    if (n == u"QUANTIDADE") return numero(quantidade, "#,##0.00", 10);
    if (n == u"GRAUS") return f.edGrau1->text() + u' ' + f.edGrau2->text();
    if (n == u"REMETENTE") return v.remetente;
    if (n == u"CONSIGNATARIO") return v.consignatario;
    if (n == u"EMBARCADOR") return v.embarcador;
    if (n == u"DESTINO") return v.destino;
    // The seal time printed is the one in the form's edit. The query also returns a HORA_LACRE
    // column, but this branch answers first and that column is not used for the footer.
    if (n == u"HORA_LACRE") return f.ZozazoDateTimeEdit3->time().toString(QStringLiteral("HH:mm:ss"));
    if (n == u"VIAS") return Picture(QStringLiteral("00"), f.edVias->value());
    if (n == u"DIA") return v.data.toString(QStringLiteral("dd"));
    if (n == u"MES") return MesExtenso(v.data.month());
    if (n == u"ANO") return v.data.toString(QStringLiteral("yy"));
    // MEIO_TRANSPORTE and NUMERO_LACRE end here and are read from the row. A column the row does
    // not have gives an empty string.
    return atual.value(n).toString();
}

// What Calfora's and CalforaNorte's footer prints over the row the page ends on.
Rodape rodapeCalfora(TF_CertificadoInspecao& f, Variante v, const Remetentes& rem, const QString& consignatario,
                     const QVariantHash& atual) {
    const auto coluna = [&atual](const char* nome) { return atual.value(QString::fromLatin1(nome)).toString(); };
    // The checkbox counts only for Calfora. The choices below therefore go in order: the north
    // plant's source, then the typed names when the box is checked, then the names worked out from
    // the first row.
    const bool transferencia = !v.norte && f.CheckBox2->isChecked();
    Rodape valores;
    valores.notas = coluna("NOTAS");
    valores.remetente = v.norte ? coluna("REMETENTE") : transferencia ? f.edtRemetente->text() : rem.remetente;
    valores.consignatario = consignatario;
    valores.embarcador = v.norte ? f.Q_Empresa.fieldByName("NOME_EMPRESA").asString()
                                 : transferencia ? f.edtEmbarcador->text() : rem.embarcador;
    valores.destino = coluna("DESTINO");
    // Calfora and CalforaNorte date the page with this computer's clock; Graniva uses the form's
    // issue date or the server's.
    valores.data = QDate::currentDate();
    return valores;
}


// The rows in runs of one invoice each (all of them in one run for Calfora).
std::vector<LinhasLayout> certificados(const LinhasLayout& linhas, Variante v) {
    std::vector<LinhasLayout> partes;
    // Only neighbouring rows are compared, so an invoice stays in one run because the query orders
    // by NOTAS. For the north plant, notes 10, 10, 11 give two runs, of two rows and one; for
    // Calfora the same rows give one run of three.
    for (const QVariantHash& l : linhas) {
        const QVariant nota = l.value(QStringLiteral("NOTAS"));
        // The emptiness test must come first, as it opens the first run and keeps `back()` from
        // being called on an empty vector. Notes are compared as numbers and not as text.
        if (partes.empty() ||
            (v.norte && (core::Decimal::fromVariant(partes.back().back().value(QStringLiteral("NOTAS"))) <=>
                         core::Decimal::fromVariant(nota)) != 0))
            partes.emplace_back();
        partes.back().push_back(l);
    }
    // At least one run is returned even without rows, so the loop in `imprime` still runs once.
    if (partes.empty()) partes.emplace_back();
    return partes;
}

// Works on the rows Q_Relatorio already holds, so the caller must have it open with the right SQL.
// The hooks below keep references to `segunda` and `valores`, which is why both are declared here,
// outside the loop that prints.
void imprime(TF_CertificadoInspecao& f, Variante v) {
    JanelaSegundaImpressora segunda(f);
    f.Q_Relatorio.first();
    const LinhasLayout linhas = LinhasDoConjunto(f.Q_Relatorio);
    const QVariantHash primeira = linhas.empty() ? QVariantHash() : linhas.front();
    // The north plant skips the lookup because `rodapeCalfora` does not read `rem` for it.
    const Remetentes rem = v.norte ? Remetentes{} : remetentes(primeira);
    // Taken once from the first row and used in every footer, while the destination comes from the
    // row the page ends on.
    const QString consignatario = primeira.value(QStringLiteral("CONSIGNATARIO")).toString();
    MembroCertificadoCurto m = GeometriaCertificadoMedio();
    // The footer, the north plant's quantity a column left, over the page's totals.
    const std::vector<Posicao> rodapeMapa = posicoesRodape(v.norte ? 96 : 97);
    // Shared by the two hooks: `fimPaginaLinha` writes the footer values for the row that closes
    // the page, and `valorQuadro` reads them as the footer is printed.
    Rodape valores;
    m.fimPaginaLinha = [&f, &valores, v, rem, consignatario](DialogoCertificado&, const QVariantHash& atual,
                                                            const QVariantHash&) {
        valores = rodapeCalfora(f, v, rem, consignatario, atual);
    };
    m.quadro = {{kFonteQuadroCurto, rodapeMapa}};
    m.valorQuadro = [&f, &segunda, &valores](const QVariantHash& atual, const QVariantHash&, const QString& n) {
        return valorRodape(f, segunda.Total_Peso, segunda.Total_Quantidade, valores, atual, n);
    };
    const std::vector<LinhasLayout> partes = certificados(linhas, v);
    for (size_t i = 0; i < partes.size(); ++i) {
        // A new invoice starts its own certificate, without "CONTINUA...".
        if (i > 0) f.RDprint2.Novapagina();
        ImpressaoCertificadoCurta impressao(segunda, m);
        impressao.itens(partes[i]);
        // The closing notes belong to the whole print, so only the last run gets them, while `fim`
        // closes each certificate.
        if (i + 1 == partes.size()) impressao.notasEstiloA();
        impressao.fim();
    }
    // Moves past the last row, leaving the query at its end.
    f.Q_Relatorio.last();
    f.Q_Relatorio.next();
}

// The observation block's lines of 126 from where it stands, the last one
// filled with "X", each trimmed and without line breaks.
QStringList linhasBloco(const QString& O, int W) {
    // With W at 126, a text of 300 characters gives pieces of 126, 126 and 48, the last filled
    // with 78 "X". A text that is an exact multiple of W gets no fill, and an empty one gives no
    // lines.
    QStringList linhas;
    for (qsizetype i = 0; i < O.size(); i += W) {
        QString peca = O.mid(i, W);
        if (peca.size() < W) peca += ReplicaTexto(QStringLiteral("X"), W - int(peca.size()));
        // Trimming and removing breaks happen after the cut, so a piece that held a line break or
        // outer spaces prints shorter than W.
        linhas << DialogoCertificado::RemoveChar(peca.trimmed());
    }
    return linhas;
}

// Graniva: one certificate per note of its own query. After a note's items
// (or where the rows left on the page are just the observation's) comes the
// framed block: 126 asterisks, "Obs:" and the observation in lines of 126,
// the last filled with "X", and the page's free rows struck out with "X".
// Each note sizes the block by its own observation; a block longer than the
// rows left goes on to a further page, never over the footer. Items, blocks
// and the closing asterisks are rows of the sheet band.
void imprimeGraniva(TF_CertificadoInspecao& f) {
    // The first item row, the number of item rows and the text width: rows 11 to 22 are available,
    // which leaves the footer from row 24 untouched.
    constexpr int F = 11, N = 12, W = 126;
    db::Query& q = f.Q_Relatorio;
    q.close();
    q.sql().clear();
    q.sql().setText(relatorioPorNota(true));
    q.open();
    const LinhasLayout itens = LinhasDoConjunto(q);
    const QVariantHash primeira = itens.empty() ? QVariantHash() : itens.front();
    const auto coluna = [](const QVariantHash& l, const char* nome) { return l.value(QString::fromLatin1(nome)).toString(); };
    // Joins the window's memo and the order's observation with a space. The trim makes the result
    // empty when both are blank, and that emptiness is what decides whether a block exists.
    const auto nucleo = [&f, &coluna](const QVariantHash& l) {
        return (f.Memo1->toPlainText() + u' ' + coluna(l, "OBSERVACAO_CERTIFICADO")).trimmed();
    };
    // The asterisks fill exactly one width, so when `linhasBloco` cuts the string they become the
    // first line and "Obs:" starts the second.
    const auto bloco = [&nucleo](const QVariantHash& l) {
        const QString n = nucleo(l);
        return n.isEmpty() ? QString() : ReplicaTexto(QStringLiteral("*"), W) + QStringLiteral("Obs:") + n;
    };

    const QString digitado = f.edit_consignatario->text();
    // Trimming is only for the blank test; a name that was typed prints exactly as entered.
    const QString consignatario = digitado.trimmed().isEmpty() ? coluna(primeira, "CONSIGNATARIO") : digitado;
    Remetentes rem = remetentes(primeira);
    // The plant's rule wins over the override edits.
    if (coluna(primeira, "REMETENTE") != QString::fromLatin1(kRemetentePlantaCalfora)) {
        if (!f.edit_remetente->text().trimmed().isEmpty()) rem.remetente = f.edit_remetente->text();
        if (!f.edit_embarcador->text().trimmed().isEmpty()) rem.embarcador = f.edit_embarcador->text();
    }
    const QDate data = f.dataEmissao().isValid() ? f.dataEmissao() : DataHoraServidor().date();
    const bool metodoC = LeConfiguracao(QStringLiteral("calculo_faturamento")).toString() == QStringLiteral("METODO_C");

    // The band's rows: each item, after it the note's block where it takes
    // just the page's free rows (a reserved group), or, after the note's last
    // item, wherever it stands and down to the page's end; then the closing
    // asterisks of a print without observation and a last row that prints
    // nothing. Every row knows its note and the item it follows.
    const QString kItem = QStringLiteral("#ITEM"), kEhItem = QStringLiteral("#E_ITEM");
    const QString kTexto = QStringLiteral("#TEXTO"), kNaoItem = QStringLiteral("#NAO_ITEM");
    const QString kEspaco = QStringLiteral("#ESPACO"), kTopo = QStringLiteral("#TOPO");
    const QString kReserva = QStringLiteral("#RESERVA"), kNaLinha = QStringLiteral("#NA_LINHA");
    const QString kSegue = QStringLiteral("#SEGUE");
    LinhasLayout linhas;
    // Adds a row that is not an item. It carries its note because NOTAS also drives the change of
    // sheet, and the index of the item it follows so the footer and the "DIVERSOS" hooks can find
    // that item; -1 stands for the closing rows.
    const auto apos = [&](int item, const QVariant& notas, QVariantHash l) {
        l.insert(kItem, item);
        l.insert(QStringLiteral("NOTAS"), notas);
        l.insert(kNaoItem, true);
        l.insert(kNaLinha, true);
        linhas.push_back(l);
    };
    int K = 0;
    // K is the item's position within its note. Notes of three and two rows give 1, 2, 3, 1, 2,
    // and the item is the note's last where K equals QTDE_ITEM_NOTA.
    for (int i = 0; i < int(itens.size()); ++i) {
        const QVariantHash& l = itens[size_t(i)];
        if (i > 0 && (core::Decimal::fromVariant(l.value(QStringLiteral("NOTAS"))) <=>
                      core::Decimal::fromVariant(itens[size_t(i - 1)].value(QStringLiteral("NOTAS")))) != 0)
            K = 0;
        ++K;
        QVariantHash item = l;
        // The formatted figures go under names of their own, leaving PESO and QUANTIDADE as raw
        // values for the sheet to sum.
        item.insert(QStringLiteral("#PESO"),
                    numero(core::Decimal::fromVariant(l.value(QStringLiteral("PESO"))), "#,##0.000", 15));
        item.insert(QStringLiteral("#QUANTIDADE"),
                    numero(core::Decimal::fromVariant(l.value(QStringLiteral("QUANTIDADE"))), "#,##0.00", 10));
        item.insert(kItem, i);
        item.insert(kEhItem, true);
        item.insert(kNaLinha, true);
        linhas.push_back(item);
        const QString O = bloco(l);
        if (O.isEmpty()) continue;
        const QVariant notas = l.value(QStringLiteral("NOTAS"));
        const QStringList pecas = linhasBloco(O, W);
        // After the last item the block carries no reservation and may run on to another page. The
        // one-character case arises when the length is one over a multiple of 126: an observation
        // of 123 plus the 130 before it makes 253, cut into 126, 126 and 1.
        if (K == l.value(QStringLiteral("QTDE_ITEM_NOTA")).toInt()) {
            // A last piece of one character is left out where it finds the page full.
            for (qsizetype p = 0; p < pecas.size(); ++p)
                apos(i, notas, {{kTexto, pecas[p]}, {kEspaco, p + 1 == pecas.size() && O.size() % W == 1}});
            // N filler rows are enough for any page, as a page has only N rows. They are marked to
            // print only where there is space, so they do not open a new one.
            for (int p = 0; p < N; ++p) apos(i, notas, {{kTexto, QString(W, u'X')}, {kEspaco, true}});
        } else {
            // Between items the first piece announces the size of the whole group and the others
            // carry 0, so a block of three pieces has 3, 0, 0.
            for (qsizetype p = 0; p < pecas.size(); ++p)
                apos(i, notas, {{kTexto, pecas[p]}, {kReserva, p == 0 ? int(pecas.size()) : 0}});
        }
    }
    const QVariantHash ultimaLinha = itens.empty() ? QVariantHash() : itens.back();
    const QVariant notasFim = ultimaLinha.value(QStringLiteral("NOTAS"));
    // Without items `ultimaLinha` is empty, so only the window's memo decides whether the
    // asterisks are added.
    if (nucleo(ultimaLinha).isEmpty())
        apos(-1, notasFim, {{kTexto, ReplicaCaractere(u'*', W)}, {kEspaco, true}, {kTopo, true}});
    apos(-1, notasFim, {{kSegue, true}});

    constexpr auto c17 = print::comp17;
    const Posicao item[] = {{0, 9, QStringLiteral("DESCRICAO"), {}, c17, {}, true},
                            {0, 76, QStringLiteral("#PESO"), {}, c17, {}, true},
                            {0, 97, QStringLiteral("#QUANTIDADE"), {}, c17, {}, true},
                            {0, 110, QStringLiteral("NATUREZA_VOLUME"), {}, c17, {}, true}};
    const Posicao texto[] = {{0, 9, kTexto, {}, c17, {}, true}};
    const std::vector<Posicao> rodapeMapa = posicoesRodape(97);
    BandaLayout banda;
    banda.fonte = QStringLiteral("itens");
    // The marker column a row carries selects its positions. Item rows have neither #TEXTO nor
    // #SEGUE and take the entry with the empty key; the #SEGUE entry has no positions, so that row
    // prints nothing.
    banda.tipos = {{kTexto, texto}, {kSegue, {}}, {{}, item}};
    FolhaLayout folha;
    folha.primeiraLinha = F;
    folha.linhas = N;
    // Block rows do not carry these two columns, so the totals come from item rows alone. The
    // footer reads them back through `p.somas`.
    folha.somas = {QStringLiteral("PESO"), QStringLiteral("QUANTIDADE")};
    folha.textoContinua = kContinuaCurta;
    folha.colunaContinua = 124;
    folha.fontesContinua = c17;
    folha.colunaNaoItem = kNaoItem;
    folha.colunaForaDoTopo = kTopo;
    folha.colunaSoComEspaco = kEspaco;
    folha.colunaSegue = kSegue;
    folha.colunaContinuaNaLinha = kNaLinha;
    folha.colunaReserva = kReserva;
    folha.colunaNovaFolha = QStringLiteral("NOTAS");
    folha.rodapeAnteriorNaNovaFolha = true;
    folha.rodapes = {{QStringLiteral("rodape"), rodapeMapa}};
    folha.antesLinha = QStringLiteral("antes");
    folha.depoisLinha = QStringLiteral("depois");
    banda.folha = folha;
    DescricaoLayout d;
    d.banda = banda;
    // The band's rows: the note's items with their printed figures, and the block's pieces.
    d.colunas.insert(banda.fonte, ColunasDoConjunto(q, {"#PESO", "#QUANTIDADE"}) << kTexto);

    // `itemDe` returns a reference, so the empty row it falls back on has to outlive the call.
    static const QVariantHash vazia;
    // Finds the item behind a band row. The closing rows carry -1 and get the last item, so the
    // final footer still shows that item's transport, seal and note.
    const auto itemDe = [&itens, &kItem](const QVariantHash& l) -> const QVariantHash& {
        const int i = l.value(kItem, -1).toInt();
        if (i >= 0) return itens[size_t(i)];
        return itens.empty() ? vazia : itens.back();
    };
    DadosLayout dados;
    dados.linhas.insert(banda.fonte, [&linhas] { return linhas; });
    // The values are built again for each name asked, so ImprimeDiversos is read as the footer
    // prints and reflects the checks the line hooks have made by then.
    dados.camposFolha.insert(QStringLiteral("rodape"), [&](const PassoFolha& p, const QString& n) {
        const QVariantHash& atual = itemDe(p.atual);
        Rodape v;
        v.notas = coluna(atual, "NOTAS");
        v.remetente = rem.remetente;
        v.consignatario = f.ImprimeDiversos ? QStringLiteral("DIVERSOS") : consignatario;
        v.embarcador = rem.embarcador;
        v.destino = f.ImprimeDiversos ? QStringLiteral("DIVERSOS") : coluna(atual, "DESTINO");
        v.data = data;
        return valorRodape(f, core::Decimal::fromVariant(p.somas.value(QStringLiteral("PESO"))),
                           core::Decimal::fromVariant(p.somas.value(QStringLiteral("QUANTIDADE"))), v, atual, n);
    });
    // An item's "DIVERSOS" check waits until its block is placed.
    int pendente = -1;
    dados.ganchosLinha.insert(QStringLiteral("antes"), [&](const PassoFolha& p) {
        // Does nothing while no item is pending or while the row still belongs to the pending
        // item's block. With two block rows after item 0, the check runs just before item 1.
        if (pendente < 0 || (!p.linha.value(kEhItem).toBool() && p.linha.value(kItem, -1).toInt() == pendente)) return;
        // The check uses the item after the pending one, or the last item again when none follows.
        // An empty report never gets this far, because only an item row sets `pendente`.
        const QVariantHash& seguinte = itens[size_t(std::min(pendente + 1, int(itens.size()) - 1))];
        f.VerificaDiversosCertificado(coluna(seguinte, "CONSIGNATARIO"), coluna(seguinte, "DESTINO"), metodoC);
        pendente = -1;
    });
    dados.ganchosLinha.insert(QStringLiteral("depois"), [&](const PassoFolha& p) {
        // Set after the item is handled, so that the "antes" hook of the following row is the
        // first to see it. The closing #SEGUE row gives the last item such a following row.
        if (p.linha.value(kEhItem).toBool()) pendente = p.linha.value(kItem).toInt();
    });
    // The description is checked before it goes to the printer call. The lambdas in `dados` refer
    // to locals of this function, so the printing has to finish before it returns.
    VerificaDescricao(QStringLiteral("U_CertificadoCalfora"), d);
    ImprimeDescricao(f.RDprint2, d, dados);
    q.last();
    q.next();
}

} // namespace

TF_CertificadoInspecao& JanelaInformada(TF_CertificadoInspecao** forma) {
    // Both levels are tested: the address of the variable and the window pointer stored in it.
    // Callers do this first, before they touch the query or the key list.
    if (!forma || !*forma) throw Exception(QStringLiteral("Janela de certificado não informada."));
    return **forma;
}

bool ImprimeNaSegundaImpressora(const QString& exportacao) {
    static const QStringList nomes = {
        QStringLiteral("ex_impressao_certificado_sanitario_calfora"),
        QStringLiteral("ex_impressao_certificado_sanitario_calforanorte"),
        QStringLiteral("ex_impressao_certificado_sanitario_graniva"),
        QStringLiteral("ex_impressao_guia_transito_calfora"),
        QStringLiteral("ex_impressao_guia_transito_calforanorte"),
        QStringLiteral("ex_impressao_guia_transito_granivabeef"),
        QStringLiteral("ex_impressao_certificado_sanitario_frezzo_para"),
        QStringLiteral("ex_impressao_guia_transito_camdrel"),
        QStringLiteral("ex_impressao_guia_transito_bovanti"),
        QStringLiteral("ex_impressao_guia_transito_frezzo"),
        QStringLiteral("ex_impressao_guia_transito_frezzo_para"),
    };
    // The comparison is case-sensitive and on the whole name; a name outside the list gives false.
    return nomes.contains(exportacao);
}

// Leaves the report's SQL as it is, so it needs no RelatorioDaJanela; only the query's position
// changes.
void ImprimeCertificadoSanitarioCalfora(TF_CertificadoInspecao** forma) { imprime(JanelaInformada(forma), {}); }

void ImprimeCertificadoSanitarioCalforaNorte(TF_CertificadoInspecao** forma) {
    TF_CertificadoInspecao& f = JanelaInformada(forma);
    // Key 0 is emptied first so orders of an earlier selection do not stay in the print, and
    // filled before the query opens because its SQL reads the orders from there. With nothing
    // selected the query finds no rows.
    LimpaClausulaIn(0);
    for (QListWidgetItem* item : f.DBGrid2->selectedItems())
        InsereClausulaIn(0, item->data(Qt::UserRole).toInt());
    // Declared before the query is closed and its SQL cleared, so it keeps the window's own text;
    // its destructor restores that after `imprime` returns or throws.
    const RelatorioDaJanela devolve(f.Q_Relatorio);
    f.Q_Relatorio.close();
    f.Q_Relatorio.sql().clear();
    f.Q_Relatorio.sql().setText(relatorioPorNota(false));
    f.Q_Relatorio.open();
    imprime(f, {true});
}

// Unlike CalforaNorte, it does not write the orders under key 0: the caller must have filled them
// beforehand, since the query prints whatever that key holds.
void ImprimeCertificadoSanitarioGraniva(TF_CertificadoInspecao** forma) {
    TF_CertificadoInspecao& f = JanelaInformada(forma);
    const RelatorioDaJanela devolve(f.Q_Relatorio);
    imprimeGraniva(f);
}

} // namespace zelta::layouts
