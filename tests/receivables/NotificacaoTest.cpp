// E-mail notices: the address check, the queue rows with their tags and the
// attachments of each entity, the notice window a clerk reviews and sends,
// and the "Envia" button of the title's slip page.
#include "frame/U_ZELTA.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/PageControl.h"
#include "receivables/U_Notify.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "tests/receivables/ReceivablesSupport.h"
#include "tests/uisupport/Clerk.h"
#include "tests/uisupport/TestModalRunner.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace zelta;
using namespace zelta::test;

namespace {

class Notificacao : public BibliotecaReceber {
protected:
    void SetUp() override {
        BibliotecaReceber::SetUp();
        const QStringList arquivos =
            QDir(QStringLiteral(ZELTA_DEMO_DIR)).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
        for (const QString& a : arquivos) runSqlFile(db, QStringLiteral(ZELTA_DEMO_DIR "/") + a);
        db.exec("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(10); END;");
        ASSERT_TRUE(pasta.isValid());
    }
    // A file of `tamanho` bytes in the test's folder.
    QString arquivo(const QString& nome, qint64 tamanho) {
        const QString caminho = pasta.filePath(nome);
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(tamanho, 'x'));
        return caminho;
    }
    static TAnexo anexo(const QString& caminho, double entidade) {
        TAnexo a;
        a.caminhoArquivo = caminho;
        a.nomeArquivo = QFileInfo(caminho).fileName();
        a.tamanhoArquivo = TF_Notify::getTamanhoArquivoFormatado(caminho);
        a.idEntidade = entidade;
        return a;
    }
    static TNotificacoes notificacao(int entidade, const QString& destino) {
        TNotificacoes n;
        n.chave = entidade;
        n.tabela = QStringLiteral("ZELTA_VEN.ENTIDADE");
        n.remetente = QStringLiteral("cobranca@frigorificopantanal.com.br");
        n.destinatario = destino;
        n.assunto = QStringLiteral("Boleto de <cliente_razao_social>");
        n.mensagem = QStringLiteral("Prezado <CLIENTE_RAZAO_SOCIAL>, anexos: <Lista_Anexo>.");
        n.nome = QStringLiteral("Cliente %1").arg(entidade);
        n.codigoEmpresa = 10;
        n.idProcesso = 1;
        n.Entidade.idEntidade = entidade;
        n.Entidade.adicionarTag(QStringLiteral("<CLIENTE_RAZAO_SOCIAL>"),
                                QStringLiteral("Cliente %1 Ltda").arg(entidade));
        n.Entidade.adicionarTag(QStringLiteral("<LISTA_ANEXO>"), QString());
        return n;
    }
    QString fila() {
        return render(
            db.rows("SELECT CHAVE, ID_PROCESSO_NOTIFICACAO, TIPO, ENVIADO, TABELA, DESTINATARIO, ASSUNTO, "
                    "MENSAGEM FROM ZELTA.NOTIFICACAO ORDER BY ID_NOTIFICACAO"));
    }
    QString anexos() {
        return render(
            db.rows("SELECT N.CHAVE, A.NOME_ARQUIVO FROM ZELTA.NOTIFICACAO N, ZELTA.NOTIFICACAO_ANEXO A "
                    "WHERE A.ID_NOTIFICACAO = N.ID_NOTIFICACAO ORDER BY N.ID_NOTIFICACAO, A.NOME_ARQUIVO"));
    }
    QList<QPair<QString, TEntidade>> entidades(std::initializer_list<int> ids) {
        QList<QPair<QString, TEntidade>> l;
        for (int id : ids) {
            TEntidade e;
            e.idEntidade = id;
            l.append({QString::number(id), e});
        }
        return l;
    }
    QTemporaryDir pasta;
    TestModalRunner runner;
};

} // namespace

TEST(NotificacaoEmail, TheAddressCheck) {
    const struct {
        const char* email;
        bool valido;
    } casos[] = {
        {"financeiro@bompreco.com.br", true},
        {"a@b.c.br", true}, // eight characters
        {"a@b.com", false}, // seven
        {"joão@bompreco.com.br", false},
        {"fin+boleto@bompreco.com.br", false},
        {"fin@@bompreco.com.br", false},
        {"fin@bom@preco.com.br", false},
        {"financeiro@bomprecocombr", false},
        {".financeiro@bompreco.com.br", false},
        {"financeiro@bompreco.com.", false},
        {"financeiro.@bompreco.com.br", false},
        {"financeiro@.bompreco.com.br", false},
        {"fin\\anceiro@bompreco.com.br", false},
        {"fin anceiro@bompreco.com.br", true}, // a blank is not among the refused characters
        {"financeiro@bompreco.com.br;", false},
    };
    for (const auto& c : casos) EXPECT_EQ(TF_Notify::EmailValido(QString::fromUtf8(c.email)), c.valido) << c.email;
}

// Each refusal in its order, naming the notice by key and name; an address
// list that ends with ";" fails on its empty piece.
TEST(NotificacaoEmail, TheFirstRefusalOfTheBatch) {
    auto n = [](const char* msg, const char* rem, const char* ass, const char* dest) {
        TNotificacoes x;
        x.chave = 2003;
        x.nome = QStringLiteral("Rede Carnes Nobres S.A.");
        x.mensagem = QString::fromUtf8(msg);
        x.remetente = QString::fromUtf8(rem);
        x.assunto = QString::fromUtf8(ass);
        x.destinatario = QString::fromUtf8(dest);
        return x;
    };
    const struct {
        TNotificacoes notice;
        const char* recusa;
    } casos[] = {
        {n("", "", "", ""), "É Necessário Informar uma Mensagem para a Entidade: 2003 - Rede Carnes Nobres S.A.!"},
        {n("Texto", "", "", ""), "É Necessário Informar o Remetente para a Entidade: 2003 - Rede Carnes Nobres S.A.!"},
        {n("Texto", "a@frigo.com.br", "", ""),
         "É Necessário Informar o Assunto para a Entidade: 2003 - Rede Carnes Nobres S.A.!"},
        {n("Texto", "a@frigo.com.br", "Boleto", " "),
         "É Necessário informar o Email para a Entidade: 2003 - Rede Carnes Nobres S.A.!"},
        {n("Texto", "a@frigo.com.br", "Boleto", "contas@carnesnobres.com.br;"),
         "Email Inválido para a Entidade: 2003 - Rede Carnes Nobres S.A.!"},
        {n("Texto", "a@frigo.com.br", "Boleto", "contas@carnesnobres.com.br; fiscal@carnesnobres.com.br"), ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TF_Notify::validarListaDeEmail({c.notice}), QString::fromUtf8(c.recusa)) << c.recusa;
}

TEST_F(Notificacao, TheSizeTextOfAFile) {
    const struct {
        qint64 bytes;
        const char* texto;
    } casos[] = {
        {500, "500 bytes"}, {1024, "1024 bytes"}, {12648, "12,35 Kb"}, {1048577, "1 Mb"}, {3407872, "3,25 Mb"}};
    for (const auto& c : casos)
        EXPECT_EQ(TF_Notify::getTamanhoArquivoFormatado(arquivo(QStringLiteral("f%1.pdf").arg(c.bytes), c.bytes)),
                  QString::fromUtf8(c.texto));
    EXPECT_EQ(TF_Notify::getTamanhoArquivoFormatado(pasta.filePath(QStringLiteral("nenhum.pdf"))),
              QStringLiteral("-1 bytes"));
}

// Tags are replaced whatever case the text writes them in; an attachment
// tied to entity 5 goes only with entity 5's notice, one tied to 0 with all,
// and <LISTA_ANEXO> names the notice's own attachments.
TEST_F(Notificacao, TagsAndAttachmentsOfEachEntity) {
    TF_Notify notify;
    TNotificacoes cinco = notificacao(5, QStringLiteral("contas@cinco.com.br"));
    TNotificacoes sete = notificacao(7, QStringLiteral("contas@sete.com.br"));
    for (TNotificacoes* n : {&cinco, &sete}) {
        n->ListaAnexos.append({QStringLiteral("boleto.pdf"), anexo(arquivo(QStringLiteral("boleto.pdf"), 2117), 0)});
        n->ListaAnexos.append({QStringLiteral("extrato5.pdf"), anexo(arquivo(QStringLiteral("extrato5.pdf"), 733), 5)});
    }
    EXPECT_TRUE(notify.notificar({{QStringLiteral("5"), &cinco}, {QStringLiteral("7"), &sete}}));
    EXPECT_EQ(fila(), QStringLiteral("5|1|E|0|ZELTA_VEN.ENTIDADE|contas@cinco.com.br|Boleto de Cliente 5 Ltda|"
                                     "Prezado Cliente 5 Ltda, anexos: boleto.pdf; extrato5.pdf.;"
                                     "7|1|E|0|ZELTA_VEN.ENTIDADE|contas@sete.com.br|Boleto de Cliente 7 Ltda|"
                                     "Prezado Cliente 7 Ltda, anexos: boleto.pdf."));
    EXPECT_EQ(anexos(), QStringLiteral("5|boleto.pdf;5|extrato5.pdf;7|boleto.pdf"));
    EXPECT_EQ(db.value("SELECT ANEXO FROM ZELTA.NOTIFICACAO_ANEXO WHERE NOME_ARQUIVO = 'extrato5.pdf'").toByteArray(),
              QByteArray(733, 'x'));
    EXPECT_FALSE(db.value("SELECT USUARIO_CRIACAO FROM ZELTA.NOTIFICACAO WHERE CHAVE = '5'").toString().isEmpty());
}

// A notice whose file vanished is reported and leaves nothing behind; the
// next one is still queued, and the answer says not all went.
TEST_F(Notificacao, AFailingNoticeIsReportedAndTheOthersGoOn) {
    TF_Notify notify;
    TNotificacoes cinco = notificacao(5, QStringLiteral("contas@cinco.com.br"));
    TNotificacoes sete = notificacao(7, QStringLiteral("contas@sete.com.br"));
    const QString sumiu = arquivo(QStringLiteral("sumiu.pdf"), 10);
    cinco.ListaAnexos.append({QStringLiteral("sumiu.pdf"), anexo(sumiu, 0)});
    QFile::remove(sumiu);
    dialogs
        .expect(QStringLiteral("Erro ao gerar Anexo Notificação. Erro: Não foi possível ler o arquivo ") + sumiu + u'.')
        .type(ui::mtError);
    EXPECT_FALSE(notify.notificar({{QStringLiteral("5"), &cinco}, {QStringLiteral("7"), &sete}}));
    dialogs.verify();
    EXPECT_EQ(db.value("SELECT LISTAGG(CHAVE, ',') WITHIN GROUP (ORDER BY CHAVE) FROM ZELTA.NOTIFICACAO").toString(),
              QStringLiteral("7"));
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM ZELTA.NOTIFICACAO_ANEXO").toInt(), 0);
    TF_Notify vazio;
    EXPECT_FALSE(vazio.notificar({}));
}

// The window over the demo customer: the process's sender, the customer's
// financial addresses; a refused address keeps the window open for the clerk
// to mend, and the mended one is queued and recorded once, in lower case.
TEST_F(Notificacao, TheWindowKeepsARefusedBatchAndQueuesTheMendedOne) {
    auto* notify = new TF_Notify(nullptr);
    notify->gerenciarNotificacoes(1, QStringLiteral("ZELTA_VEN.ENTIDADE"), entidades({2003}), 10, false);
    EXPECT_EQ(notify->cmbRemetente->currentText(), QStringLiteral("cobranca@frigorificopantanal.com.br"));
    db::MemDataset& d = notify->qryDestinatario;
    ASSERT_EQ(d.recordCount(), 1);
    EXPECT_EQ(d.fieldByName("SELECIONADO").asInteger(), 1);
    EXPECT_EQ(d.fieldByName("EMAIL").asString(), QStringLiteral("contas.receber@carnesnobres.com.br"));
    EXPECT_EQ(d.fieldByName("RAZAO_SOCIAL").asString(), QStringLiteral("Rede Carnes Nobres S.A."));
    EXPECT_FALSE(notify->pnlAnexo->isVisibleTo(notify));
    runner.expectForm<TF_Notify>([&](TF_Notify& j) {
        j.edtAssunto->setText(QStringLiteral("Boleto em aberto"));
        j.meMensagens->setPlainText(QStringLiteral("Segue o boleto."));
        d.edit();
        d.fieldByName("EMAIL").setAsString(QStringLiteral("contas.receber@carnesnobres.com.br;"));
        dialogs.expect(QStringLiteral("Deseja Enviar as Notificações?"), ui::mrYes);
        dialogs.expect(QStringLiteral("Email Inválido para a Entidade: 2003 - Rede Carnes Nobres S.A.!"))
            .type(ui::mtWarning);
        click(j, QStringLiteral("btnEnviar"));
        dialogs.verify();
        EXPECT_TRUE(j.isVisible());
        EXPECT_EQ(db.value("SELECT COUNT(*) FROM ZELTA.NOTIFICACAO").toInt(), 0);
        EXPECT_TRUE(salvaArtefato(j, QStringLiteral("TF_Notify.png")));
        d.edit();
        d.fieldByName("EMAIL").setAsString(
            QStringLiteral("Contas.Receber@CarnesNobres.com.br;Tesouraria@CarnesNobres.com.br"));
        dialogs.expect(QStringLiteral("Deseja Enviar as Notificações?"), ui::mrYes);
        dialogs.expect(QStringLiteral("Notificações Geradas com Sucesso!")).type(ui::mtWarning);
        click(j, QStringLiteral("btnEnviar"));
        dialogs.verify();
        EXPECT_FALSE(j.isVisible());
    });
    notify->showModal();
    runner.verify();
    notify->free();
    EXPECT_EQ(fila(), QStringLiteral("2003|1|E|0|ZELTA_VEN.ENTIDADE|Contas.Receber@CarnesNobres.com.br;"
                                     "Tesouraria@CarnesNobres.com.br|Boleto em aberto|Segue o boleto."));
    EXPECT_EQ(render(db.rows("SELECT EMAIL, TIPO_MAIL FROM ZELTA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = 2003 "
                             "ORDER BY ID_ENTIDADE_EMAIL")),
              QStringLiteral("contas.receber@carnesnobres.com.br|FI;tesouraria@carnesnobres.com.br|FI"));
}

// No recipient checked: the window says so and queues nothing; the selection
// buttons check, uncheck and invert every row.
TEST_F(Notificacao, SelectionButtonsAndNoRecipient) {
    auto* notify = new TF_Notify(nullptr);
    notify->gerenciarNotificacoes(3, QStringLiteral("ZELTA_VEN.ENTIDADE"), entidades({2001, 2003}), 10, true);
    db::MemDataset& d = notify->qryDestinatario;
    auto marcados = [&d] {
        QString s;
        for (d.first(); !d.eof(); d.next()) s += d.fieldByName("SELECIONADO").asString();
        return s;
    };
    // Process 3 fills no registered address.
    d.first();
    EXPECT_TRUE(d.fieldByName("EMAIL").asString().isEmpty());
    runner.expectForm<TF_Notify>([&](TF_Notify& j) {
        EXPECT_TRUE(j.pnlAnexo->isVisible());
        click(j, QStringLiteral("btnDesmarcarTodos"));
        EXPECT_EQ(marcados(), QStringLiteral("00"));
        d.first();
        d.edit();
        d.fieldByName("SELECIONADO").setAsInteger(1);
        d.post();
        click(j, QStringLiteral("btnInverterSelecao"));
        EXPECT_EQ(marcados(), QStringLiteral("01"));
        click(j, QStringLiteral("btnSelecionarTodos"));
        EXPECT_EQ(marcados(), QStringLiteral("11"));
        click(j, QStringLiteral("btnDesmarcarTodos"));
        dialogs.expect(QStringLiteral("Deseja Enviar as Notificações?"), ui::mrYes);
        dialogs.expect(QStringLiteral("ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique."))
            .type(ui::mtWarning);
        click(j, QStringLiteral("btnEnviar"));
        dialogs.verify();
        EXPECT_TRUE(j.isVisible());
        click(j, QStringLiteral("B_Sair"));
    });
    notify->showModal();
    runner.verify();
    notify->free();
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM ZELTA.NOTIFICACAO").toInt(), 0);
}

// Process 3 records a typed address as "PE".
TEST_F(Notificacao, AnotherProcessRecordsPersonalAddresses) {
    TF_Notify notify;
    notify.idProcesso = 3;
    TNotificacoes n = notificacao(2001, QStringLiteral(" compras@bompreco.com.br ;\r\nFinanceiro@BomPreco.com.br"));
    notify.GravarEmailsEntidade({n});
    EXPECT_EQ(render(db.rows("SELECT EMAIL, TIPO_MAIL FROM ZELTA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = 2001 "
                             "ORDER BY ID_ENTIDADE_EMAIL")),
              QStringLiteral("financeiro@bompreco.com.br|FI;fiscal@bompreco.com.br|FA;compras@bompreco.com.br|PE;"
                             "financeiro@bompreco.com.br|PE"));
}

// "Envia" on the slip page: the newest stored slip attached to a notice for
// the title's customer, the company's template with the title's tags.
TEST_F(Notificacao, EnviaOnTheSlipPageQueuesTheStoredSlip) {
    const QByteArray pdf = QByteArrayLiteral("%PDF-1.4\n% boleto 92201\n");
    db.exec(
        "INSERT INTO ZELTA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, "
        "BOLETO_IMPRESSO, NOME_ARQUIVO, USUARIO_CRIACAO, DATA_CRIACAO, ORIGEM, VALOR_BOLETO, JUSTIFICATIVA) "
        "VALUES (922011, 92201, :B, 'boleto_92201.pdf', 'OPERADOR', SYSDATE, 'A', 16478.40, NULL)",
        params({{QStringLiteral("B"), pdf}}));
    auto* browse = new TF_Titulo_Receber_Novo(nullptr);
    db::Query& q = browse->Q_Titulo_Receber;
    q.paramByName(QStringLiteral("CHAVE")).setAsInteger(92201);
    q.open();
    runner.expectForm<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe& d) {
        d.PageControl1->setActivePage(d.tsBoleto);
        d.PageControl1Change(nullptr);
        dialogs.expect(QStringLiteral("Deseja Gerar Notificação para o Título Selecionado?"), ui::mrYes);
        runner.expectForm<TF_Notify>([&](TF_Notify& j) {
            EXPECT_EQ(j.caption(), QStringLiteral("Notificação"));
            ASSERT_EQ(j.lvAnexos->topLevelItemCount(), 1);
            EXPECT_EQ(j.lvAnexos->topLevelItem(0)->text(0), QStringLiteral("boleto_92201.pdf"));
            EXPECT_EQ(j.lvAnexos->topLevelItem(0)->text(1), QStringLiteral("24 bytes"));
            EXPECT_EQ(j.qryDestinatario.fieldByName("EMAIL").asString(),
                      QStringLiteral("contas.receber@carnesnobres.com.br"));
            EXPECT_TRUE(salvaArtefato(j, QStringLiteral("TF_Notify_Boleto.png")));
            dialogs.expect(QStringLiteral("Deseja Enviar as Notificações?"), ui::mrYes);
            dialogs.expect(QStringLiteral("Notificações Geradas com Sucesso!"));
            click(j, QStringLiteral("btnEnviar"));
        });
        click(d, QStringLiteral("btnEnvia"));
        dialogs.verify();
        click(d, QStringLiteral("B_Sair"));
    });
    F_Titulo_Receber_Novo_Detalhe->AlteraRegistro(q);
    runner.verify();
    browse->free();
    const QString vencimento = db.value("SELECT TO_CHAR(TRUNC(SYSDATE) + 28, 'DD/MM/YYYY') FROM DUAL").toString();
    const QString empresa = db.value("SELECT RAZAO_SOCIAL FROM ZELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 10").toString();
    const QString cliente =
        db.value("SELECT RAZAO_SOCIAL FROM ZELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 2003").toString();
    EXPECT_EQ(fila(), QStringLiteral("2003|1|E|0|ZELTA_VEN.ENTIDADE|contas.receber@carnesnobres.com.br|Boleto da nota "
                                     "fiscal 12462 - ") +
                          empresa + QStringLiteral("|Prezado cliente ") + cliente +
                          QStringLiteral(", segue em anexo o boleto boleto_92201.pdf, com vencimento em ") +
                          vencimento + u'.');
    EXPECT_EQ(anexos(), QStringLiteral("2003|boleto_92201.pdf"));
    EXPECT_EQ(db.value("SELECT ANEXO FROM ZELTA.NOTIFICACAO_ANEXO").toByteArray(), pdf);
}
