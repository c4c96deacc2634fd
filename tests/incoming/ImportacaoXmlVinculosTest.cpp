// The import window's save, its links and what follows the commit: payable
// titles beside an advance, purchase orders delivered, referenced documents,
// occurrence reports of a card sale, the stored XML, the recipient's
// confirmation sent to the tax authority once per key, and the outcome.
#include "tests/incoming/ImportacaoXmlFixture.h"
#include "tests/edoc/CertificadoTeste.h"
#include "tests/uisupport/Artefatos.h"

#include "frame/U_ZELTA.h"
#include "edoc/U_ControleTipoDocumento_Entrada.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"
#include "incoming/list/U_Nota_Entrada_Novo.h"
#include "platform/core/CheckDigit.h"
#include "platform/core/Exception.h"
#include "platform/db/oracompat/RoutineRegistry.h"
#include "server/autoridade/AutoridadeDemo.h"

#include <QApplication>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace zelta::test {
namespace {

using Janela = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;

// Fixture for the import window's save. A test builds a window with nota(), adds titles, orders or
// documents to its in-memory tables, presses save through grava() or B_GravaClick, and then
// compares the rows written for SequenciaNotaGravada with the expected text.
class VinculosImportacao : public ImportacaoXmlTeste {
protected:
    // The base set-up has to come first, because preparaGravacao() builds on the fixture it
    // leaves.
    void SetUp() override {
        ImportacaoXmlTeste::SetUp();
        preparaGravacao();
    }
    // One refined-salt item of that value, as invoice `numero` whose total is the value.
    Janela& nota(const QString& valor, const QString& numero = QStringLiteral("48215"), const QString& comentario = QString()) {
        ItemNFe sal = itemSal(QStringLiteral("SR01"), QStringLiteral("10"), valor);
        // The tax group is derived from the item value so that base, rate and tax agree: 100.37
        // gives 12.0444, rounded to 12.04, and 1500.90 gives 180.11. The value needs a decimal dot
        // and must parse, since the result of tryParse is dereferenced unchecked.
        sal.icms = QStringLiteral("<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>%1</vBC><pICMS>12.00</pICMS><vICMS>%2</vICMS></ICMS00>")
                       .arg(valor, (*core::Decimal::tryParse(valor) * core::Decimal(12) / core::Decimal(100)).rounded(2).toString());
        QString xml = nfeImportacao({sal}, valor, QString(), numero);
        // The key with its true check digit, as the closing checks it.
        const int id = xml.indexOf(QStringLiteral("Id=\"NFe")) + 7;
        // The marker Id="NFe is 7 characters long, so id is the position of the key's first digit.
        // Its first 43 digits yield the check digit, which overwrites the 44th at id + 43. The key
        // depends on the number passed in, so a fixed digit would not fit all invoices.
        xml[id + 43] = QChar(u'0' + core::digitoModulo11(QStringView(xml).mid(id, 43)));
        // An XML comment before the ide group makes the text longer without changing a value that
        // the import reads. The filler must not contain two hyphens in a row, which XML forbids
        // inside a comment.
        if (!comentario.isEmpty()) xml.replace(QStringLiteral("<ide>"), QStringLiteral("<!--") + comentario + QStringLiteral("--><ide>"));
        Janela& j = carrega(xml, QStringLiteral("NFE"));
        j.edt_DataEmi->setDate(QDate(2026, 3, 5));
        // This is the category whose RELACIONAR_DOCUMENTOS flag the referenced documents test
        // switches on, so the two codes have to stay the same.
        categoria(j, 1101);
        return j;
    }
    // The window may hold the key with its NFe prefix, while the tables and the service calls
    // checked here use the bare digits. The copy is needed because remove() changes the string in
    // place.
    QString chave(const Janela& j) const { return QString(j.ChaveAcessoNFe).remove(QStringLiteral("NFe")); }
    // Adds one row to the window's title grid. Without adiantamento the row is a new title to be
    // created by the save; with it, the row stands for the existing title of that sequential.
    // aprovado 0 ends up stored as N and 1 as A.
    void titulo(Janela& j, const QDate& vencimento, const QString& valor, int aprovado = 0, const QVariant& adiantamento = {}) {
        db::MemDataset& t = j.RxMTitulos;
        t.append();
        t.fieldByName("Fornecedor").setAsFloat(11101);
        t.fieldByName("Valor").setAsDecimal(*core::Decimal::tryParse(valor));
        // A valid date with a null QTime becomes midnight, so the due date carries no time of day.
        t.fieldByName("DataVencimento").setValue(QDateTime(vencimento, QTime()));
        t.fieldByName("Aprovado").setAsInteger(aprovado);
        t.fieldByName("Adiantamento").setAsInteger(adiantamento.isValid() ? 1 : 0);
        // A new title leaves this field unset, because its sequential does not exist until the
        // save creates it.
        if (adiantamento.isValid()) t.fieldByName("SequencialTitulo").setValue(adiantamento);
        t.post();
    }
    // Runs a query whose one parameter is :N and returns a string per row, with the columns joined
    // by a bar and nulls shown as a hyphen. The parameter is usually the invoice's sequential, but
    // the confirmation test binds the access key to it. Row order is the query's own, so a
    // comparison of several rows needs an ORDER BY. No rows give an empty list.
    QStringList linhas(const QString& sql, const QVariant& nota) {
        db::Query q(DataBaseName());
        q.open(sql, {{QStringLiteral("N"), nota}});
        QStringList r;
        for (q.first(); !q.eof(); q.next()) {
            QStringList c;
            for (const db::Field* f : q.fields()) c << (f->isNull() ? QStringLiteral("-") : f->asString());
            r << c.join(u'|');
        }
        return r;
    }
    // Meant for COUNT queries, which return exactly one row; a null scalar would also read as 0.
    int conta(const QString& sql) { return db::Query::scalar(sql).toInt(); }
};

// --- Payable titles -------------------------------------------------------------------

TEST_F(VinculosImportacao, NewTitlesAreNumberedByGridPositionAfterAnAdvanceAndEachTitleGetsItsOwnCost) {
    // The cost lines each title's block asks for, recorded as the server sees them.
    QStringList custos;
    // Works on a copy of the registered routine so that its name and signature stay as they are
    // and just the body differs. The routine must already be registered, since the result of
    // find() is dereferenced directly.
    db::oracompat::Routine gera = *db.routines().find(QStringLiteral("ZELTA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR"));
    // Records the second argument, the title's sequential, and generates no cost. The list
    // therefore shows both which titles were passed and in what order.
    gera.body = [&custos](db::oracompat::RoutineCall& call) -> QVariant {
        custos << call.args.value(1).toString();
        return QVariant();
    };
    db.routines().add(gera);
    Janela& j = nota(QStringLiteral("1500.90"), QStringLiteral("123"));
    // The advance the clerk picked, paid to the supplier already (the picker itself is tested with the titles).
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, CODIGO_EMPRESA, ORIGEM, VALOR, "
                           "NUMERO_TITULO, DATA_VENCIMENTO, SITUACAO_APROVACAO, DATA_BAIXA) VALUES (9101001, 11101, 10, 'A', 200.13, "
                           "'AD-1', DATE '2026-03-05', 'P', DATE '2026-03-02')"));
    // The grid's order is not the due dates': the 20th, the advance of the 5th, then the 10th.
    titulo(j, QDate(2026, 3, 20), QStringLiteral("66.21"), 1);
    // The second grid row points to the advance inserted above. The three rows add up to the
    // invoice total: 66.21 + 200.13 + 1234.56 = 1500.90.
    titulo(j, QDate(2026, 3, 5), QStringLiteral("200.13"), 0, 9101001);
    titulo(j, QDate(2026, 3, 10), QStringLiteral("1234.56"));
    // Record numbers start at 1, so this moves to the row of 1234.56, the one large enough to show
    // a thousands separator.
    j.RxMTitulos.setRecNo(3);
    // The clerk reads it with the thousands dot and the decimal comma.
    EXPECT_EQ(j.RxMTitulos.fieldByName("Valor").displayText(), QStringLiteral("1.234,56"));
    grava(j);
    ASSERT_GT(j.SequenciaNotaGravada, 0);
    // The save leaves the grid sorted by due date, and the numbering follows that order rather
    // than the order of entry. The advance of the 5th takes position 1 and keeps its number AD-1,
    // the title of the 10th becomes 123-2, and the one of the 20th, entered first, becomes 123-3.
    EXPECT_EQ(j.cxGrid2DBTableView1->columnByField(QStringLiteral("DataVencimento"))->sortOrder(), Qt::AscendingOrder);
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO_TITULO, TO_CHAR(VALOR, 'FM99990.00'), NVL(SITUACAO_APROVACAO, '-'), "
                                    "TO_CHAR(DATA_VENCIMENTO, 'DD/MM') FROM ZELTA_FIN.TITULO_PAGAR "
                                    "WHERE SEQUENCIAL_NOTA_ENTRADA = :N ORDER BY DATA_VENCIMENTO"),
                     j.SequenciaNotaGravada),
              (QStringList{QStringLiteral("AD-1|200.13|P|05/03"), QStringLiteral("123-2|1234.56|N|10/03"),
                           QStringLiteral("123-3|66.21|A|20/03")}));
    // By due date: the advance passes its own title, never the one before it or 0.
    const QString novo2 = db::Query::scalar(QStringLiteral("SELECT SEQUENCIAL_TITULO_PAGAR FROM ZELTA_FIN.TITULO_PAGAR "
                                                           "WHERE NUMERO_TITULO = '123-2'")).toString();
    // New sequentials are generated by the save and cannot be written into the test, so both are
    // looked up by the title numbers already checked above.
    const QString novo3 = db::Query::scalar(QStringLiteral("SELECT SEQUENCIAL_TITULO_PAGAR FROM ZELTA_FIN.TITULO_PAGAR "
                                                           "WHERE NUMERO_TITULO = '123-3'")).toString();
    EXPECT_EQ(custos, (QStringList{QStringLiteral("9101001"), novo2, novo3}));
}

// --- Purchase orders, referenced documents, reports -----------------------------------

TEST_F(VinculosImportacao, MemoOrdersAreDeliveredOnceMissingOnesSkippedAndSettledUntilTheConfiguredDay) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_FORNECEDOR) "
                           "VALUES (2026, 9101010, 11101)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ITEM_ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, SEQUENCIA, CODIGO_MATERIAL, "
                           "QUANTIDADE) VALUES (2026, 9101010, 1, 11002, 1000)"));
    // The switch falls between 10 and 11 March 2026. With no configured day, or with the 11th, the
    // order is settled by the import and the link has a value; with the 10th or an earlier day the
    // link is still written but its value stays null.
    const struct {
        const char* inicio;   // INICIO_BAIXA_OC_FECHAMENTO
        bool baixaAgora;
    } casos[] = {{nullptr, true}, {"2026-03-11", true}, {"2026-03-10", false}, {"2026-03-01", false}};
    // Counts up before use, so the four cases import invoices 701 to 704. A different number gives
    // a different key, and no case meets a document saved by an earlier one.
    int numero = 700;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.inicio ? c.inicio : "null");
        db.exec(c.inicio ? QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET INICIO_BAIXA_OC_FECHAMENTO = DATE '%1'").arg(QLatin1String(c.inicio))
                         : QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET INICIO_BAIXA_OC_FECHAMENTO = NULL"));
        Janela& j = nota(QStringLiteral("100.37"), QString::number(++numero));
        // Three entries lead to one link: the repeated order counts once, and 9101999 has no order
        // row and is passed over without stopping the save.
        j.Memo_OrdemCompra = {QStringLiteral("2026/9101010"), QStringLiteral("2026/9101010"), QStringLiteral("2026/9101999")};
        grava(j);
        // Settled at once, the link carries the invoice's issue date and value.
        EXPECT_EQ(linhas(QStringLiteral("SELECT ANO_ORDEM_COMPRA || '/' || NUMERO_ORDEM_COMPRA, NVL(TO_CHAR(VALOR, 'FM9990.00'), '-') "
                                        "FROM ZELTA_MAT.ORDEM_COMPRA_ENTREGUE WHERE SEQUENCIAL_NOTA_ENTRADA = :N"),
                         j.SequenciaNotaGravada),
                  QStringList{c.baixaAgora ? QStringLiteral("2026/9101010|100.37") : QStringLiteral("2026/9101010|-")});
    }
}

TEST_F(VinculosImportacao, ReferencedDocumentsByKeyAndPaperNotesWithTheRelationKindOfTheLastNoteFound) {
    // Applies to the category that nota() selects, so the rows added to RxMemoryDocRelacionados
    // are taken into account by this save.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET RELACIONAR_DOCUMENTOS = 1 WHERE CODIGO_CATEGORIA = 1101"));
    // This key is inserted below as an issued invoice, while the next one is deliberately left
    // without a row, which gives one hit and one miss in the search by key.
    const QString saida = QStringLiteral("50260327415863000186550010009101011000000012");
    const QString ausente = QStringLiteral("50260303154872000100550010009101021000000021");
    db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, CHAVE_ACESSO, TIPO_DOCUMENTO, SEQUENCIAL_NOTA) "
                           "VALUES (9101011, 10, '%1', 1, 9101012)").arg(saida));
    db.exec(QStringLiteral("INSERT INTO ZELTA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, NUMERO_NOTA_FISCAL_PRODUTOR, SERIE, "
                           "ESPECIE, VALOR_TOTAL, DATA_EMISSAO) VALUES (9101013, '4471', '2', 'NFP', 512.37, DATE '2026-03-02')"));
    Janela& j = nota(QStringLiteral("100.37"));
    // Expected results, in order: the first is found by key and linked as S; the second is not
    // found and becomes I; the third matches the producer note and becomes R; the fourth differs
    // by one cent, 512.38 against 512.37, and becomes I; the fifth, model 57 without a key, leaves
    // an empty row. Models 04 and 4 are both treated as producer notes.
    const struct {
        QString chave, mod, nota, serie, especie, data, valor;
    } docs[] = {
        {saida, QStringLiteral("55"), QStringLiteral("910101"), QStringLiteral("1"), QStringLiteral("NFe"), QStringLiteral("01/03/2026"), QStringLiteral("80.5")},
        {ausente, QStringLiteral("55"), QStringLiteral("910102"), QStringLiteral("1"), QStringLiteral("NFe"), QString(), QString()},
        // A producer note of value "0" is searched without the value.
        {QString(), QStringLiteral("04"), QStringLiteral("4471"), QStringLiteral("2"), QStringLiteral("NFP"), QStringLiteral("02/03/2026"), QStringLiteral("0")},
        {QString(), QStringLiteral("4"), QStringLiteral("4471"), QStringLiteral("2"), QStringLiteral("NFP"), QStringLiteral("02/03/2026"), QStringLiteral("512.38")},
        {QString(), QStringLiteral("57"), QStringLiteral("77"), QStringLiteral("1"), QStringLiteral("CTe"), QStringLiteral("02/03/2026"), QStringLiteral("9")},
    };
    for (const auto& d : docs) {
        db::MemDataset& r = j.RxMemoryDocRelacionados;
        r.append();
        r.fieldByName("chaveacesso").setAsString(d.chave);
        r.fieldByName("Mod").setAsString(d.mod);
        r.fieldByName("Nota").setAsFloat(d.nota.toDouble());
        r.fieldByName("serie").setAsString(d.serie);
        r.fieldByName("especie").setAsString(d.especie);
        r.fieldByName("DataEmissao").setAsString(d.data);
        r.fieldByName("Valor").setAsString(d.valor);
        r.post();
    }
    grava(j);
    // Ordering by the generated identifier keeps the rows in step with docs. The S row stores
    // 9101012, the SEQUENCIAL_NOTA of the issued invoice and not its ID_NOTA_FISCAL. A paper note
    // that was not found keeps its typed number, series and date, whereas one that was found
    // stores just the link to its record.
    EXPECT_EQ(linhas(QStringLiteral("SELECT TIPO, NVL(MODELO, '-'), NVL(CHAVE_ACESSO, '-'), NVL(TO_CHAR(NOTA_SAIDA_RELACIONADA), '-'), "
                                    "NVL(TO_CHAR(NOTA_ENTRADA_RELACIONADA), '-'), NVL(TO_CHAR(ID_NOTA_FISCAL_PRODUTOR), '-'), "
                                    "NVL(TO_CHAR(NUMERO_DOCUMENTO), '-'), NVL(SERIE, '-'), NVL(TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY'), '-') "
                                    "FROM ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE SEQUENCIAL_NOTA_ENTRADA = :N "
                                    "ORDER BY ID_NOTA_ENTRADA_DOCUMENTOS"),
                     j.SequenciaNotaGravada),
              (QStringList{QStringLiteral("S|NFE|") + saida + QStringLiteral("|9101012|-|-|-|-|-"),
                           QStringLiteral("I|-|-|-|-|-|-|-|-"),
                           QStringLiteral("R|NFP|-|-|-|9101013|-|-|-"),
                           QStringLiteral("I|NFP|-|-|-|-|4471|2|02/03/2026"),
                           QStringLiteral("-|-|-|-|-|-|-|-|-")}));
    // The relation kind is a single value on the invoice itself, however many documents are linked
    // to it.
    EXPECT_EQ(db::Query::scalar(QStringLiteral("SELECT TIPO_DOCUMENTOS_RELACIONADOS FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N"),
                                {{QStringLiteral("N"), j.SequenciaNotaGravada}})
                  .toString(),
              QStringLiteral("NS"));
}

TEST_F(VinculosImportacao, AReportOfACardSaleForcesTheRefundAndAnimalOrdersAreLinked) {
    // The report leads to the order, and the order to a billing kind of type CT. That chain is
    // what marks the sale as a card sale, so all three rows are needed.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (9101, 'CARTÃO', 'CT')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, ID_ESPECIE_COBRANCA) VALUES (9101021, 9101)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, NOTA_ENTRADA) "
                           "VALUES (9101022, 9101021, 0)"));
    Janela& j = nota(QStringLiteral("100.37"));
    j.solicita_boletim_ocorrencia = 1;
    j.RxMemoryBO.append();
    j.RxMemoryBO.fieldByName("ID_BOLETIM_OCORRENCIA_DEV").setAsFloat(9101022);
    j.RxMemoryBO.post();
    j.ordem_compra_animais = 1;
    j.RxMemoryOcAnimais.append();
    j.RxMemoryOcAnimais.fieldByName("ID_ORDEM_COMPRA_GADO").setAsFloat(9101023);
    j.RxMemoryOcAnimais.post();
    // The opposite rule, compensation, is chosen before saving. The R stored afterwards can then
    // come only from the save overriding the choice, not from a default.
    j.GRB_RegraFinanceira->setVisible(true);
    j.rbCompensacao->setChecked(true);
    grava(j);
    const QVariant n = j.SequenciaNotaGravada;
    // The report was inserted without SEQUENCIAL_NOTA_ENTRADA, so finding one row under this
    // invoice proves that the save filled in the link.
    EXPECT_EQ(linhas(QStringLiteral("SELECT SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV "
                                    "WHERE ID_BOLETIM_OCORRENCIA_DEV = 9101022 AND SEQUENCIAL_NOTA_ENTRADA = :N"),
                     n).size(),
              1);
    EXPECT_EQ(db::Query::scalar(QStringLiteral("SELECT REGRA_FINANCEIRA_DEVOLUCAO FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N"),
                                {{QStringLiteral("N"), n}})
                  .toString(),
              QStringLiteral("R"));
    EXPECT_TRUE(j.rbReembolso->isChecked());
    // Both options are locked as well, so the clerk cannot go back to compensation after the
    // refund has been forced.
    EXPECT_FALSE(j.rbReembolso->isEnabled());
    EXPECT_FALSE(j.rbCompensacao->isEnabled());
    EXPECT_EQ(linhas(QStringLiteral("SELECT ID_ORDEM_COMPRA_GADO FROM ZELTA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO WHERE SEQUENCIAL_NOTA_ENTRADA = :N"), n),
              QStringList{QStringLiteral("9101023")});
}

// --- After the commit -----------------------------------------------------------------

TEST_F(VinculosImportacao, TheConfirmationGoesOncePerKeyAndTheSameDocumentIsNeverSavedTwice) {
    Janela& j = nota(QStringLiteral("100.37"));
    grava(j);
    const QString k = chave(j);
    ASSERT_EQ(sefaz->quantas(QStringLiteral("Manifestacao")), 1);
    // The confirmation (1) of the key for the company's CNPJ, at the database's time in the
    // state's zone, sequence 1, to the national environment (91).
    const QString cnpj = db::Query::scalar(QStringLiteral("SELECT CGC FROM ZELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 10")).toString();
    const QString fuso = RetornaFusoHorarioUF(sefaz->ufEmpresa);
    // The time varies between runs, so just its shape is matched, without an offset because the
    // zone follows as a separate argument. The CNPJ and the zone are escaped since they may
    // contain characters with a meaning in a pattern; the key is all digits and needs none.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Manifestacao 1 ") + k + u' ' + QRegularExpression::escape(cnpj) +
                                   QStringLiteral(" \\[Confirmação\\] \\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d 1 ") +
                                   QRegularExpression::escape(fuso) + QStringLiteral(" 91$"))
                    .match(sefaz->chamadas.last())
                    .hasMatch())
        << sefaz->chamadas.last().toStdString();
    // The CASE has no ELSE, so a stored reply without status 135 would give null and show as a
    // hyphen instead of the word retorno.
    EXPECT_EQ(linhas(QStringLiteral("SELECT EVENTO, NVL(JUSTIFICATIVA, '-'), CASE WHEN WEBSERVICE_RETORNO LIKE '%<cStat>135</cStat>%' "
                                    "THEN 'retorno' END FROM ZELTA_NFE.HISTORICO_MANIFESTO WHERE CHAVE_ACESSO = :N"),
                     k),
              QStringList{QStringLiteral("1|-|retorno")});
    EXPECT_EQ(j.modalResult(), ui::mrOk);
    // A second press: refused, nothing written twice.
    const int notas = conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA"));
    // Expected messages are queued before the press, as the dialog appears while the click is
    // being handled.
    dialogs.expect(QStringLiteral("Operação não realizada! O documento 48215 já foi importado por esta janela."));
    EXPECT_THROW(j.B_GravaClick(nullptr), Abort);
    dialogs.verify();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA")), notas);
    EXPECT_EQ(sefaz->quantas(QStringLiteral("Manifestacao")), 1);

    // A key already confirmed (another invoice of it was cancelled, say) sends nothing.
    Janela& outra = nota(QStringLiteral("100.37"), QStringLiteral("48216"));
    // The history row must exist before the save, which looks there to decide whether to send. The
    // counter below stays at 1, the call made for the first invoice.
    db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.HISTORICO_MANIFESTO (ID_HISTORICO_MANIFESTO, CHAVE_ACESSO, EVENTO, DATA_EVENTO) "
                           "VALUES (9101031, '%1', '1', SYSDATE)").arg(chave(outra)));
    grava(outra);
    EXPECT_EQ(sefaz->quantas(QStringLiteral("Manifestacao")), 1);
}

TEST_F(VinculosImportacao, ARefusedConfirmationLeavesTheInvoiceAndTheWindowOpenAndASecondPressIsRefused) {
    Janela& j = nota(QStringLiteral("100.37"));
    const QString k = chave(j);
    // The authority double answers this key with rejection 573, so the failure comes after the
    // invoice has been committed and not from the save itself.
    sefaz->manifestacoes.insert(k, netdoubles::retornoManifestacaoNFe(QStringLiteral("573"), k));
    dialogs.expect(QStringLiteral("Chave de Acesso ") + k +
                   QStringLiteral(" não pode ser manifestada pelo seguinte motivo: Rejeicao: Duplicidade de evento!"));
    // The refusal told, the save ends silently: nothing more in English after it.
    EXPECT_THROW(j.B_GravaClick(nullptr), Abort);
    dialogs.verify();
    // The invoice survives the refusal because the confirmation is sent after the commit. The
    // history stays empty, since a row is written there for an accepted event, and the zero modal
    // result keeps the window open.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = '") + k + u'\''), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_NFE.HISTORICO_MANIFESTO")), 0);
    EXPECT_EQ(j.modalResult(), 0);
    dialogs.expect(QStringLiteral("Operação não realizada! O documento 48215 já foi importado por esta janela."));
    EXPECT_THROW(j.B_GravaClick(nullptr), Abort);
    dialogs.verify();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = '") + k + u'\''), 1);
}

// Counterpart of the next test: abreLista() is not called here, so the invoice is saved but its
// ARQUIVO_XML stays null.
TEST_F(VinculosImportacao, WithoutTheListNoXmlIsStored) {
    Janela& j = nota(QStringLiteral("100.37"));
    grava(j);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA WHERE ARQUIVO_XML IS NOT NULL AND SEQUENCIAL_NOTA_ENTRADA = %1")
                        .arg(j.SequenciaNotaGravada)),
              0);
}

TEST_F(VinculosImportacao, WithTheListTheWholeXmlIsKeptTheClosingRunsAndTheDetailOpens) {
    // CFOP 1102 with the credit base and type the closing's item check asks for.
    completaItensDemo();
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.BASE_CREDITO_CFOP (CODIGO_NATUREZA_OPERACAO, CODIGO_BASE_CREDITO) VALUES (1102, 2)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.TIPO_CREDITO_CFOP (CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_CREDITO) VALUES (1102, 101)"));
    TF_Nota_Entrada_Novo& lista = abreLista();
    ASSERT_NE(lista.detalhe(), nullptr);
    // A real NF-e with its signature is well above 5000 characters.
    Janela& j = nota(QStringLiteral("100.37"), QStringLiteral("9101"), QString(6000, u'x'));
    // Confirms that the filler really reached the window; without it, the comparison of the stored
    // XML below would no longer cover a long text.
    ASSERT_GT(j.XMLDocument1.size(), 6000);
    double aberta = 0;
    // The handler is registered before the save that opens the detail, and it closes the form
    // itself. aberta stays 0 if the form has no MainTable, which makes the later comparison with
    // the saved sequential fail.
    runner.expectForm<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        aberta = d.MainTable ? d.MainTable->fieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat() : 0;
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_Nota_Entrada_Detalhe_Novo_importada.png")));
        d.B_Sair->click();
    });
    grava(j);
    runner.verify();
    EXPECT_FALSE(ImportadoComInconsistencia);
    EXPECT_EQ(lista.detalhe()->SequenceNotaEntradaImportacao.toDouble(), j.SequenciaNotaGravada);
    EXPECT_EQ(aberta, j.SequenciaNotaGravada);
    EXPECT_EQ(lista.Q_Nota_Entrada.rowCount(), 1);
    db::Query n(DataBaseName());
    n.open(QStringLiteral("SELECT ARQUIVO_XML, SITUACAO, VALOR_TOTAL FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N"),
           {{QStringLiteral("N"), j.SequenciaNotaGravada}});
    // Compares the complete text, so a cut or altered XML would fail even if its beginning
    // matched.
    EXPECT_EQ(n.fieldByName("ARQUIVO_XML").asString(), j.XMLDocument1);
    // The closing ran on it: closed, or held with the warnings its check found.
    EXPECT_NE(n.fieldByName("SITUACAO").asString(), QStringLiteral("A"));
    // The closing keeps what the import wrote.
    EXPECT_EQ(n.fieldByName("VALOR_TOTAL").asDecimal(), *core::Decimal::tryParse(QStringLiteral("100.37")));
    // isHidden() reads the panel's own state, whereas isVisible() would also be false merely
    // because a parent window is not shown.
    EXPECT_TRUE(j.pnlGerandoNota->isHidden());
}

TEST_F(VinculosImportacao, InBatchAFailedClosingReachesTheCallerAsAnInconsistencyAfterTheCommit) {
    completaItensDemo();
    // With the credit rows in place, the items pass the closing's check and the earlier booking
    // inserted next remains as the reason for the failure.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.BASE_CREDITO_CFOP (CODIGO_NATUREZA_OPERACAO, CODIGO_BASE_CREDITO) VALUES (1102, 2)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.TIPO_CREDITO_CFOP (CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_CREDITO) VALUES (1102, 101)"));
    // The same document booked before with its species in small letters: the closing would ask.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_NOTA, "
                           "SERIE, ESPECIE, ORIGEM, SITUACAO, DATA_ENTRADA) VALUES (9101041, 10, 11101, '9102', '1', 'nfe', 'M', 'C', "
                           "DATE '2026-02-02')"));
    TF_Nota_Entrada_Novo& lista = abreLista();
    Janela& j = nota(QStringLiteral("250.19"), QStringLiteral("9102"));
    // The batch books the document on its configured account.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA) "
                           "VALUES (9101051, 9101051, 'INSUMOS DE PRODUÇÃO', 10)"));
    j.MultiCte_CONTA = 9101051;
    ImportacaoEmLote = true;
    // The batch flag is global, so the guard clears it on every way out of the test and later
    // tests do not run in batch mode by accident.
    const auto fimDoLote = qScopeGuard([] { ImportacaoEmLote = false; });
    // Its question is not shown in a batch: unanswered, it refuses the closing.
    try {
        // Called directly and not through grava(), because here the exception is the expected
        // result and its message is examined.
        j.B_GravaClick(nullptr);
        ADD_FAILURE() << "the inconsistency did not reach the caller";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Erro ao importar nota 9102 - Multi CTe importado com inconsistências"));
    }
    // No message was queued in this test, so this verifies that the batch raised its inconsistency
    // without showing a dialog.
    dialogs.verify();
    EXPECT_TRUE(ImportadoComInconsistencia);
    // Created all the same, with its XML; nothing was sent and no detail was opened.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA WHERE ARQUIVO_XML IS NOT NULL AND SEQUENCIAL_NOTA_ENTRADA = %1")
                        .arg(j.SequenciaNotaGravada)),
              1);
    EXPECT_EQ(lista.detalhe()->SequenceNotaEntradaImportacao.toDouble(), j.SequenciaNotaGravada);
    EXPECT_EQ(sefaz->quantas(QStringLiteral("Manifestacao")), 0);
    // The importing flag on the detail is down again even though the closing failed, so the next
    // document does not start with it set.
    EXPECT_FALSE(lista.detalhe()->ImportandoXML);
}

// As the demo runs it: the installed NF-e component signs the confirmation and
// sends it to the stand-in authority's national event service, which registers
// it once (135) and refuses it again (573).
TEST_F(VinculosImportacao, TheInstalledComponentConfirmsAtTheStandInAuthority) {
    // Holds the certificate and the authority's files and deletes them at the end. It is declared
    // first so that it is destroyed last, after the objects that use its paths.
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // The company's test certificate, as the host makes it with a new demo database.
    criaCertificadoPkcs12(pasta.filePath(QStringLiteral("empresa10.pfx")), QStringLiteral("Teste#Empresa10"), 300, true);
    // The path is bound as a parameter because it changes with each run and may contain characters
    // that would break a literal. The stored password has to match the one the file was created
    // with.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET CAMINHO_CERTIFICADO = :C, SENHA_CERTIFICADO = 'Teste#Empresa10', "
                           "TIPO_CERTIFICADO = 'A1' WHERE CODIGO_EMPRESA = 10"),
            params({{QStringLiteral("C"), pasta.filePath(QStringLiteral("empresa10.pfx"))}}));
    netdoubles::AutoridadeDemo autoridade(pasta.filePath(QStringLiteral("sefaz")), QStringLiteral("MS"));
    // Registering returns the creators that were active until then, which are kept so that the
    // component double can be put back.
    const TCriadoresComponentesEntrada antigos = RegistraComponentesEntrada(ComponentesEntradaInstalados(autoridade.pasta()));
    // Locals are destroyed in reverse order, so the former creators return before the authority
    // and its folder disappear.
    const auto restaura = qScopeGuard([&antigos] { RegistraComponentesEntrada(antigos); });
    Janela& j = nota(QStringLiteral("100.37"));
    const QString k = chave(j);
    grava(j);
    // The authority lists the event as 210200 followed by the key, while the history table records
    // the same confirmation as event 1.
    EXPECT_EQ(autoridade.sefaz().manifestacoes(), QStringList{QStringLiteral("210200 ") + k});
    // The schema is checked in both directions, for the requests received and for the replies
    // sent; an accepted event alone would not show that either message was well formed.
    EXPECT_EQ(autoridade.sefaz().errosEsquemaRecebidos(), QStringList());
    EXPECT_EQ(autoridade.sefaz().errosEsquemaRespostas(), QStringList());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_NFE.HISTORICO_MANIFESTO WHERE EVENTO = '1' AND CHAVE_ACESSO = '") + k + u'\''), 1);
    EXPECT_TRUE(sefaz->chamadas.isEmpty()) << "the component double was asked instead";
    // Sent again (its history lost): the authority already holds it.
    db.exec(QStringLiteral("DELETE FROM ZELTA_NFE.HISTORICO_MANIFESTO"));
    dialogs.expect(QStringLiteral("Chave de Acesso ") + k +
                   QStringLiteral(" não pode ser manifestada pelo seguinte motivo: Rejeicao: Duplicidade de evento!"));
    // The confirmation is called directly because a second press on this window would be refused
    // before anything was sent. The CNPJ is passed as bare digits.
    EXPECT_THROW(j.manifestaDestinatario(10, QStringLiteral("27415863000186")), Abort);
    dialogs.verify();
    // The history was emptied just before, so a count of 0 shows that the refused event did not
    // write a row.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_NFE.HISTORICO_MANIFESTO")), 0);
}

} // namespace
} // namespace zelta::test
