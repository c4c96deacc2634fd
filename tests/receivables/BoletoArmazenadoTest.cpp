// Stored slips and slip e-mail notices of the bank-slip worker.
#include "edoc/U_eDoc.h"
#include "frame/LibraryFrame.h"
#include "frame/U_ZELTA.h"
#include "platform/print/PrintServices.h"
#include "platform/ui/LogPane.h"
#include "receivables/U_EdocImpressaoBoleto.h"
#include "tests/receivables/ReceivablesSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zelta;
using namespace zelta::test;

// Lets gtest print a readable string when a comparison fails. gtest finds this function by
// argument-dependent lookup, so it must sit in the same global namespace as QString and not in the
// anonymous one below.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// Fixture around one chain of rows: title 7001 belongs to customer 501, who maps to entity 900,
// and is tied to outgoing note 8001. The tests store slips through grava, switch notices on
// through ligaEmail, then compare database rows and files with the literals used there, so
// changing a literal in a helper breaks expectations further down.
class Boletos : public BibliotecaReceber {
protected:
    void SetUp() override {
        // The base set-up goes first, so the rows below are added on top of whatever it prepares.
        BibliotecaReceber::SetUp();
        db.exec("INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, RAZAO_SOCIAL, CGC, ID_ENTIDADE) "
                "VALUES (501, 'AÇOUGUE BOI BOM', 'AÇOUGUE BOI BOM LTDA', '12.345.678/0001-95', 900)");
        db.exec("INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (900, 'AÇOUGUE BOI BOM LTDA')");
        db.exec("INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
                "CODIGO_CLIENTE, VALOR, DATA_VENCIMENTO) VALUES (7001, 1, '12450/1', 501, 1500.25, "
                "TO_DATE('20/01/2027', 'DD/MM/YYYY'))");
        // ID_NOTA_FISCAL 9001 points at a row that this set-up doesn't insert; the test on missing
        // addresses adds it when it needs the document's number and series.
        db.exec("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, SITUACAO) "
                "VALUES (8001, 1, 12450, 9001, 'I')");
        db.exec("INSERT INTO ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) "
                "VALUES (7001, 8001)");
    }
    // A one-page PDF whose only text is `texto`.
    QString pdf(const QString& nome, const QString& texto = QStringLiteral("boleto")) {
        const QString caminho = pasta.filePath(nome);
        // The painter is declared after the writer and so is destroyed first. The file is complete
        // once both are gone, which is when the function returns, so callers can read its size and
        // bytes straight away.
        QPdfWriter escritor(caminho);
        QPainter pintor(&escritor);
        pintor.drawText(100, 100, texto);
        return caminho;
    }
    // A file that can't be opened reads as an empty array; the failure then shows up in the
    // caller's comparison.
    QByteArray conteudo(const QString& caminho) {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Stores a slip with fixed texts so that tests vary just the file and the title. "Linha A" and
    // "Linha B" end up joined by a line break in MENSAGEM_COMPLETA, while the "Não receber"
    // sentence becomes the first instruction line.
    bool grava(TF_eDocImpressaoBoleto& form, const QString& caminho, double titulo = 7001) {
        return form.GravarBoletoGerado(caminho, QStringLiteral("A"), {QStringLiteral("Linha A"), QStringLiteral("Linha B")},
                                       QStringLiteral("PAGÁVEL EM QUALQUER BANCO"),
                                       {QStringLiteral("Não receber após 30 dias.")},
                                       QStringLiteral("23790.12345 60000.000003 00000.000000 1 99990000150025"),
                                       QStringLiteral("segunda via"), 1500.25, titulo);
    }
    // Slip e-mails on for company 1, with a template, a sender and the customer's financial address.
    void ligaEmail(const QString& remetente = QStringLiteral("cobranca@frigorifico.com.br"),
                   const QString& destino = QStringLiteral("financeiro@boibom.com.br")) {
        db.exec("INSERT INTO ZELTA.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, DESCRICAO, REMETENTE_DEFAULT) "
                "VALUES (1, 'Boletos', :r)", params({{QStringLiteral("r"), remetente}}));
        // The last tag sits right after the full stop. It expands to nothing for the fixture's
        // data, so the finished message is expected to end at "20/01/2027.".
        db.exec("INSERT INTO ZELTA.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM) VALUES (3, 1, "
                "'Boleto da nota <TITULO_NUMERO_NOTA>', 'Prezado <CLIENTE_RAZAO_SOCIAL>, segue <LISTA_ANEXO> com "
                "vencimento em <TITULO_DATA_VENCIMENTO>.<CLIENTE_TOTAL_ABERTOS>')");
        // This row ties the set-up together: company 1 points to text 3, which in turn belongs to
        // notification process 1, the one holding the default sender.
        db.exec("INSERT INTO ZELTA_FIN.PARAMETROS (CODIGO_EMPRESA, ENVIAR_EMAIL_BOLETO, ID_AUTO_TEXTO) VALUES (1, 1, 3)");
        // Splitting an empty string yields one empty element, so without this check a blank
        // address row would be inserted. Two addresses separated by a semicolon become two rows,
        // with ids taken from the current maximum plus one.
        if (!destino.isEmpty())
            for (const QString& email : destino.split(u';'))
                db.exec("INSERT INTO ZELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) "
                        "VALUES ((SELECT NVL(MAX(ID_ENTIDADE_EMAIL), 0) + 1 FROM ZELTA_VEN.ENTIDADE_EMAIL), 900, :e, 'FI')",
                        params({{QStringLiteral("e"), email}}));
    }
    int notificacoes() { return db.value("SELECT COUNT(*) FROM ZELTA.NOTIFICACAO").toInt(); }

    // Belongs to the fixture object, so each test gets its own folder, removed with its contents
    // when the test ends.
    QTemporaryDir pasta;
};

// Needs no fixture because the function is static and works on its arguments alone. Expected lists
// are padded to eight entries, and a null QString compares equal to an empty one, so {} matches
// either.
TEST(BoletoLinhas, EightStoredInstructionLines) {
    // Ten characters over the limit. In the second case two spaces precede it, and 70 letters are
    // still expected: trimming must come before cutting, or only 68 would remain. The cut also
    // takes off the closing full stop.
    const QString longa(80, u'x');
    struct Caso {
        const char* nome;
        QString observacao;
        QStringList instrucoes, esperado;
    } casos[] = {
        {"sentences, the unfinished last one dropped",
         QStringLiteral("Após o vencimento cobrar mora.\r\nNão aceitar cheque"), {QStringLiteral("ignorada")},
         {QStringLiteral("Após o vencimento cobrar mora."), {}, {}, {}, {}, {}, {}, {}}},
        {"each line trimmed and cut to 70", QStringLiteral("  Um.  ") + longa + QStringLiteral(". Três."), {},
         {QStringLiteral("Um."), longa.left(70), QStringLiteral("Três."), {}, {}, {}, {}, {}}},
        {"no more than eight", QStringLiteral("1.2.3.4.5.6.7.8.9.10."), {},
         {QStringLiteral("1."), QStringLiteral("2."), QStringLiteral("3."), QStringLiteral("4."), QStringLiteral("5."),
          QStringLiteral("6."), QStringLiteral("7."), QStringLiteral("8.")}},
        {"blank observation: the slip's own lines", QStringLiteral("   "),
         {QStringLiteral("Linha 1"), longa},
         {QStringLiteral("Linha 1"), longa.left(70), {}, {}, {}, {}, {}, {}}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TF_eDocImpressaoBoleto::LinhasInstrucaoArmazenadas(c.observacao, c.instrucoes), c.esperado) << c.nome;
}

// The newest slip is stored second of three, so picking either the first or the last row inserted
// would fail.
TEST_F(Boletos, TheNewestStoredSlipComesBack) {
    TF_eDocImpressaoBoleto form;
    struct Versao {
        QString arquivo;
        QString momento;
    } versoes[] = {{QStringLiteral("primeiro.pdf"), QStringLiteral("2026-12-10T08:00:00")},
                   {QStringLiteral("terceiro.pdf"), QStringLiteral("2026-12-17T09:00:00")},
                   {QStringLiteral("segundo.pdf"), QStringLiteral("2026-12-12T08:00:00")}};
    for (const Versao& v : versoes) {
        // The clock has to move before the slip is stored, since the database clock is what sets
        // the three versions apart in time.
        db.setClock(QDateTime::fromString(v.momento, Qt::ISODate));
        // The file name is also drawn as the page text, so the three PDFs differ in content and
        // the byte comparison below can tell them apart.
        ASSERT_TRUE(grava(form, pdf(v.arquivo, v.arquivo)));
    }
    const QString copia = form.carregarBoleto(7001);
    EXPECT_EQ(QFileInfo(copia).fileName(), QStringLiteral("terceiro.pdf"));
    // absolutePath gives no trailing slash, whereas the temporary folder's path is expected to end
    // with one.
    EXPECT_EQ(QFileInfo(copia).absolutePath() + u'/', PastaTemporaria());
    EXPECT_EQ(conteudo(copia), conteudo(pasta.filePath(QStringLiteral("terceiro.pdf"))));
    // Storing a slip also writes its digitable line onto the title itself, not just into the slip
    // table.
    EXPECT_EQ(db.value("SELECT LINHA_DIGITAVEL_BOLETO FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 7001")
                  .toString(),
              QStringLiteral("23790.12345 60000.000003 00000.000000 1 99990000150025"));
    // Three rows exist and ROWNUM takes an arbitrary one, which is fine because grava gave them
    // the same values in these columns. The "-" shows that the second instruction line is null.
    EXPECT_EQ(render(db.rows("SELECT ORIGEM, VALOR_BOLETO, LINHA_INSTRUCAO_1, NVL(LINHA_INSTRUCAO_2, '-'), MENSAGEM_COMPLETA, "
                             "JUSTIFICATIVA FROM ZELTA_FIN.TITULO_RECEBER_BOLETO WHERE ROWNUM = 1")),
              QStringLiteral("A|1500.25|Não receber após 30 dias.|-|Linha A\nLinha B|segunda via"));
    // A title with no stored slip answers with an empty path.
    EXPECT_TRUE(form.carregarBoleto(7002).isEmpty());
}

// The name is overwritten directly in the table, then the slip is loaded again. Null, blank and
// parent-folder names fall back to one built from the title, while a plain slash turns into a
// dash: "a/b.pdf" gives "a-b.pdf".
TEST_F(Boletos, StoredNamesNeverChooseTheFolder) {
    TF_eDocImpressaoBoleto form;
    ASSERT_TRUE(grava(form, pdf(QStringLiteral("b.pdf"))));
    struct Caso {
        QString nome;
        QString esperadoInicio;
    } casos[] = {{QString(), QStringLiteral("Tit7001")},
                 {QStringLiteral("   "), QStringLiteral("Tit7001")},
                 {QStringLiteral("../../etc/boleto.pdf"), QStringLiteral("Tit7001")},
                 {QStringLiteral("a/b.pdf"), QStringLiteral("a-b.pdf")}};
    for (const Caso& c : casos) {
        db.exec("UPDATE ZELTA_FIN.TITULO_RECEBER_BOLETO SET NOME_ARQUIVO = :n", params({{QStringLiteral("n"), c.nome}}));
        const QString copia = form.carregarBoleto(7001);
        EXPECT_EQ(QFileInfo(copia).absolutePath() + u'/', PastaTemporaria()) << c.nome.toStdString();
        EXPECT_TRUE(QFileInfo(copia).fileName().startsWith(c.esperadoInicio)) << copia.toStdString();
    }
    // The table still holds the loop's last name, so this loads the same slip again while the
    // earlier copy may exist. Only the prefix is checked, leaving the rest of the name free to
    // differ.
    EXPECT_TRUE(QFileInfo(form.carregarBoleto(7001)).fileName().startsWith(QStringLiteral("a-b")));
    db.exec("UPDATE ZELTA_FIN.TITULO_RECEBER_BOLETO SET NOME_ARQUIVO = NULL");
    // The fallback name is pinned down exactly: "Tit", the title number, fourteen digits and the
    // extension.
    EXPECT_TRUE(QFileInfo(form.carregarBoleto(7001)).fileName().contains(QRegularExpression(QStringLiteral("^Tit7001[0-9]{14}\\.pdf$"))));
}

TEST_F(Boletos, DebtRegistryItemKeepsItsOwnSlip) {
    db.exec("INSERT INTO ZELTA_FIN.SERASA_PEFIN_ITEM (ID_SERASA_PEFIN_ITEM, SEQUENCIAL_TITULO_RECEBER) VALUES (44, 7001)");
    TF_eDocImpressaoBoleto form;
    // Setting this field before storing redirects the slip to the registry item. The title then
    // gets neither a slip row nor a digitable line, as the last two checks confirm.
    form.ID_SERASA_PEFIN_ITEM = 44;
    ASSERT_TRUE(grava(form, pdf(QStringLiteral("pefin.pdf"))));
    EXPECT_EQ(render(db.rows("SELECT NOME_ARQUIVO, LINHA_INSTRUCAO_1, LOCAL_PAGAMENTO FROM ZELTA_FIN.SERASA_PEFIN_ITEM")),
              QStringLiteral("pefin.pdf|Não receber após 30 dias.|PAGÁVEL EM QUALQUER BANCO"));
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER_BOLETO").toInt(), 0);
    EXPECT_TRUE(db.value("SELECT LINHA_DIGITAVEL_BOLETO FROM ZELTA_FIN.TITULO_RECEBER").isNull());
}

TEST_F(Boletos, ReprintOpensOrPrintsTheStoredSlip) {
    // Declared before the scope object that receives it, so the recorder outlives that object.
    ServicosGravados servicos;
    print::ScopedPrintServices uso(servicos);
    TF_eDocImpressaoBoleto form;
    // With nothing stored yet the call answers false, and the counts below show that it neither
    // opened nor printed anything.
    EXPECT_FALSE(form.ImprimeBoletoGerado(7001, true));
    ASSERT_TRUE(grava(form, pdf(QStringLiteral("reimpressao.pdf"))));
    EXPECT_TRUE(form.ImprimeBoletoGerado(7001, true));
    EXPECT_TRUE(form.ImprimeBoletoGerado(7001, false));
    // The flag selects the route: of the two successful calls, one opened the file and the other
    // printed it. These are ASSERTs because first() must not be called on an empty list.
    ASSERT_EQ(servicos.opened.size(), 1);
    ASSERT_EQ(servicos.printedFilePaths().size(), 1);
    EXPECT_TRUE(servicos.opened.first().endsWith(QStringLiteral("/reimpressao.pdf")));
}

// Three runs over the same two files should leave one print and two openings. Viewing results
// either from Imprimir being 0 or from the user's own mode being 'V', which wins even with
// Imprimir at 1.
TEST_F(Boletos, MergedRunOpensOrPrintsByModeAndNeverReusesOneName) {
    ServicosGravados servicos;
    print::ScopedPrintServices uso(servicos);
    const QStringList arquivos{pdf(QStringLiteral("1.pdf")), pdf(QStringLiteral("2.pdf"))};
    TF_eDocImpressaoBoleto form;
    EXPECT_TRUE(form.ImprimeBoletosGerados(arquivos));   // Imprimir 1: printed
    form.Imprimir = 0;
    EXPECT_TRUE(form.ImprimeBoletosGerados(arquivos));   // viewing
    form.Imprimir = 1;
    // Clears any row the user already has, so that the 'V' mode inserted next is the one found.
    db.exec("DELETE ZELTA_RH.FUNCIONARIO WHERE USERNAME = 'OPERADOR'");
    db.exec("INSERT INTO ZELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, MODO_EMISSAO_DOCUMENTO_EDOC) "
            "VALUES (901, 'OPERADOR', 'V')");
    EXPECT_TRUE(form.ImprimeBoletosGerados(arquivos));   // the user views documents
    ASSERT_EQ(servicos.printedFilePaths().size(), 1);
    ASSERT_EQ(servicos.opened.size(), 2);
    // Identical input must still produce a new output name per run, so a later merge can't
    // overwrite a file that is still open or printing.
    EXPECT_NE(servicos.printedFilePaths().first(), servicos.opened.first());
    EXPECT_NE(servicos.opened[0], servicos.opened[1]);
    EXPECT_FALSE(servicos.printedFilePaths().first().endsWith(QStringLiteral("Merge.pdf")));
}

TEST_F(Boletos, NothingToMergeSaysSoOutsideTheReceivablesScreens) {
    ServicosGravados servicos;
    print::ScopedPrintServices uso(servicos);
    TF_eDocImpressaoBoleto form;
    // The expected box is registered before the call that shows it. That call answers true
    // although nothing was merged; from the receivables screen the same empty list answers false.
    dialogs.expect(QStringLiteral("Nenhum Boleto a Ser Impresso!"));
    EXPECT_TRUE(form.ImprimeBoletosGerados({}));
    form.ImpressaoBoletoPelaTelaTituloReceber = true;
    EXPECT_FALSE(form.ImprimeBoletosGerados({}));   // no message there
    EXPECT_TRUE(servicos.opened.isEmpty() && servicos.printedFilePaths().isEmpty());
}

// --- Notices ---------------------------------------------------------------------------

TEST_F(Boletos, NoticeQueuedWithTagsAttachmentAndAllFinancialAddresses) {
    // The two addresses are stored as separate rows and must come back joined by a semicolon in a
    // single notice, not as two notices.
    ligaEmail(QStringLiteral("cobranca@frigorifico.com.br"),
              QStringLiteral("financeiro@boibom.com.br;contas@boibom.com.br"));
    TF_eDocImpressaoBoleto form;
    const QString slip = pdf(QStringLiteral("Boleto_12450.pdf"));
    EXPECT_TRUE(form.GerarNotificacaoEnvioBoleto(7001, slip, true));
    // ENVIADO is 0 because the notice is just queued. TABELA and CHAVE lead back to title 7001.
    EXPECT_EQ(render(db.rows("SELECT TIPO, REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, "
                             "CODIGO_EMPRESA, ID_PROCESSO_NOTIFICACAO FROM ZELTA.NOTIFICACAO")),
              QStringLiteral("E|cobranca@frigorifico.com.br|financeiro@boibom.com.br;contas@boibom.com.br|"
                             "Boleto da nota 12450|Prezado AÇOUGUE BOI BOM LTDA, segue Boleto_12450.pdf com vencimento "
                             "em 20/01/2027.|0|ZELTA_FIN.TITULO_RECEBER|7001|1|1"));
    // Comparing the stored length with the file's size shows that the attachment was saved whole.
    EXPECT_EQ(render(db.rows("SELECT NOME_ARQUIVO, LENGTH(ANEXO) FROM ZELTA.NOTIFICACAO_ANEXO")),
              QStringLiteral("Boleto_12450.pdf|%1").arg(QFileInfo(slip).size()));
}

TEST_F(Boletos, NoticeWithoutPathTakesTheStoredSlipOrGoesAlone) {
    ligaEmail();
    TF_eDocImpressaoBoleto form;
    EXPECT_TRUE(form.GerarNotificacaoEnvioBoleto(7001, true));   // nothing stored: no attachment
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM ZELTA.NOTIFICACAO_ANEXO").toInt(), 0);
    // The attachment tag stood between two spaces and expands to nothing, hence the double space.
    // This is read while one notice exists, before the second is queued.
    EXPECT_TRUE(db.value("SELECT MENSAGEM FROM ZELTA.NOTIFICACAO").toString().contains(QStringLiteral("segue  com")));
    ASSERT_TRUE(grava(form, pdf(QStringLiteral("guardado.pdf"))));
    EXPECT_TRUE(form.GerarNotificacaoEnvioBoleto(7001, true));
    // The first notice had no attachment, so the single row here belongs to the second one.
    EXPECT_EQ(db.value("SELECT NOME_ARQUIVO FROM ZELTA.NOTIFICACAO_ANEXO").toString(), QStringLiteral("guardado.pdf"));
}

TEST_F(Boletos, NoNoticeWhenNotAskedOrSwitchedOff) {
    TF_eDocImpressaoBoleto form;
    // True means that nothing went wrong, not that a notice was queued; the count at the end is
    // what proves none was.
    EXPECT_TRUE(form.GerarNotificacaoEnvioBoleto(7001, false));
    EXPECT_TRUE(form.GerarNotificacaoEnvioBoleto(7001, true));   // no parameters row
    ligaEmail();
    // Template, sender and address are all in place by now, so the switch alone holds the notice
    // back.
    db.exec("UPDATE ZELTA_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 0");
    EXPECT_TRUE(form.GerarNotificacaoEnvioBoleto(7001, true));
    EXPECT_EQ(notificacoes(), 0);
}

TEST_F(Boletos, MissingAddressesAreLoggedOnceInTheManagerAndEveryCallAnswersFalse) {
    ligaEmail(QString(), QString());
    // Supplies the number 12450 and series 1 quoted in the log lines.
    db.exec("INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, NUMERO_DOCUMENTO, SERIE, SITUACAO) VALUES (9001, 12450, 1, 'A')");
    // While this manager exists, the form's messages land in its progress log. The form is a
    // separate object and isn't handed the manager.
    TF_eDoc gerenciador;
    TF_eDocImpressaoBoleto form;
    EXPECT_FALSE(form.GerarNotificacaoEnvioBoleto(7001, true));
    EXPECT_FALSE(form.GerarNotificacaoEnvioBoleto(7001, true));
    const QStringList log = gerenciador.RichProgresso->lines();
    // Two calls leave one line per problem, so repeats are suppressed. Both lines appear, so a
    // missing sender doesn't stop the recipient from being checked too.
    EXPECT_EQ(log.filter(QStringLiteral("remetente(Processo Notificação 1) para a NFe 12450 série 1")).size(), 1);
    EXPECT_EQ(log.filter(QStringLiteral("destinatário(Grupo Financeiro dos emails da Entidade) para a NFe 12450 série 1")).size(), 1);
    EXPECT_EQ(notificacoes(), 0);
}

TEST_F(Boletos, MissingSettingsGoToTheManagerTheReceivablesScreenOrABox) {
    // Notices are on, but no text is linked, which is the missing setting behind the warning.
    db.exec("INSERT INTO ZELTA_FIN.PARAMETROS (CODIGO_EMPRESA, ENVIAR_EMAIL_BOLETO) VALUES (1, 1)");
    db.exec("DELETE ZELTA_FIN.CLIENTE");   // no row for the notice's data
    const QString aviso = QStringLiteral("Esta empresa não está com parâmetros de Notificação configurados.");
    {
        TF_eDocImpressaoBoleto form;
        dialogs.expect(aviso);
        EXPECT_TRUE(form.GerarNotificacaoEnvioBoleto(7001, true));
        // From the receivables screen the same warning is raised as an exception with a prefix,
        // where the box was shown and true returned before.
        form.ImpressaoBoletoPelaTelaTituloReceber = true;
        try {
            form.GerarNotificacaoEnvioBoleto(7001, true);
            // Reached only if nothing was thrown. ADD_FAILURE records the failure without
            // throwing, so the handler below doesn't catch it.
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), QStringLiteral("ATENÇÃO! ") + aviso);
        }
    }
    // Created only after the block above, because its presence changes where the warning goes: to
    // the log, with no box, and the call still answers true.
    TF_eDoc gerenciador;
    TF_eDocImpressaoBoleto form;
    EXPECT_TRUE(form.GerarNotificacaoEnvioBoleto(7001, true));
    EXPECT_TRUE(gerenciador.RichProgresso->lines().contains(aviso));
}

} // namespace
