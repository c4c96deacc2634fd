// PIX keys in the payment-mode window, as the clerk types and leaves them on
// the four screens that have one, and the copy of the payee's account or key
// into the supplier registry with "Atualizar Fornecedor".
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "tests/payables/ModalidadeNovoModoFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

namespace zelta::test {
namespace {

using ModalidadePixTest = ModalidadeNovoModoTest;

struct Tela {
    int banco;
    const char *sufixoGrupo, *grupo, *memo;
};
const Tela kTelas[] = {{341, "Itau", "cxTipoChave", "memoChave"},
                       {237, "Bradesco", "cxDBRG_tipo_chave_pix", "DBM_chave_pix"},
                       {637, "Sofisa", "pixTipoChaveSofisa", "pixChaveSofisa"},
                       {41, "Banrisul", "rgTipoChavePixBanrisul", "dbmChavePixBanrisul"}};

// Types characters into a memo through its key-press handler, as the keyboard would.
void digita(ui::DBMemo* memo, const QString& texto) {
    for (QChar c : texto) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(memo, &press);
    }
}

// The mode made a PIX transfer, so the screen opens its key controls.
void pix(Janela& j, db::DataSet& m) {
    m.fieldByName("MODALIDADE_PAGAMENTO").setAsString(QStringLiteral("45"));
    j.ControlaAbasPorBanco();
}

void escolheTipo(ui::DBRadioGroup* g, int indice) {
    const QList<QAbstractButton*> botoes = g->findChildren<QAbstractButton*>();
    ASSERT_LT(indice, botoes.size());
    botoes.at(indice)->click();
}

const char* const kEmailErrado = "O padrão do Tipo Chave E-mail está incorreto\nFavor verificar.";
const char* const kTamanhoCpf = "Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\nFavor verificar.";
const char* const kDigitosCpf =
    "Tipo Chave CPF/CNPJ precisa conter só números de um CPF ou CNPJ com os dígitos "
    "verificadores corretos!\nFavor verificar.";

// Leaving the key: one row per kind and key, with the message that refuses it
// (none: it passes and is kept in upper case, a random key as typed).
TEST_F(ModalidadePixTest, LeavingTheKeyChecksItByKind) {
    const struct {
        const char *tipo, *chave, *recusa, *depois;
    } casos[] = {
        {"02", "Compras@BoaVista.com.br", nullptr, "COMPRAS@BOAVISTA.COM.BR"},
        {"02", "compras.boavista.com.br", kEmailErrado, "compras.boavista.com.br"},
        {"02", "   ", nullptr, "   "},
        {"03", "134725910001", kTamanhoCpf, "134725910001"},
        {"03", "13472591000141", nullptr, "13472591000141"},
        {"03", "52998224725", nullptr, "52998224725"},
        {"03", "", nullptr, ""},
        // Right length, wrong check digits or not only digits.
        {"03", "13472591000142", kDigitosCpf, "13472591000142"},
        {"03", "52998224726", kDigitosCpf, "52998224726"},
        {"03", "529.982.247-25", kDigitosCpf, "529.982.247-25"},
        // A random key is kept as typed: the payment system writes it in lower case.
        {"04", "7d9f0e2a-41c3-4b8e-9a55-0c2f1e6b7a31", nullptr, "7d9f0e2a-41c3-4b8e-9a55-0c2f1e6b7a31"},
        {"04", "7D9F0E2A-41C3-4B8E-9A55-0C2F1E6B7A31", nullptr, "7D9F0E2A-41C3-4B8E-9A55-0C2F1E6B7A31"},
        {"01", "+5567999123456", nullptr, "+5567999123456"},
    };
    for (const Tela& t : kTelas) {
        SCOPED_TRACE(t.memo);
        novoModo(t.banco, [&](Janela& j, db::DataSet& m) {
            auto* memo = j.Controle<ui::DBMemo>(QString::fromLatin1(t.memo));
            ASSERT_NE(memo, nullptr);
            // Leaving the paying bank reapplies the bank's rules: done before the keys are set.
            if (QWidget* f = QApplication::focusWidget()) f->clearFocus();
            for (const auto& c : casos) {
                SCOPED_TRACE(c.chave);
                m.fieldByName("TIPO_CHAVE").setAsString(QString::fromLatin1(c.tipo));
                m.fieldByName("CHAVE_PIX").setAsString(QString::fromLatin1(c.chave));
                if (c.recusa) {
                    dialogs.expect(QString::fromUtf8(c.recusa)).type(ui::mtError);
                    EXPECT_THROW(ui::ControlEvents::of(memo)->onExitDirect(), Abort);
                } else {
                    ui::ControlEvents::of(memo)->onExitDirect();
                }
                EXPECT_EQ(m.fieldByName("CHAVE_PIX").asString(), QString::fromLatin1(c.depois));
            }
        });
    }
}

// Typing: a telephone key takes digits only and starts with "+55"; a CPF/CNPJ
// key digits only; each kind its own length; the other kinds take any text.
TEST_F(ModalidadePixTest, TypingFollowsTheKindAndItsLength) {
    const struct {
        int indice;
        const char *digitado, *texto;
    } casos[] = {
        {0, "1a1", "+5511"},
        {0, "67999123456789", "+5567999123456"},
        {2, "134.725.910/0014-1", "13472591000141"},
        {2, "1347259100014199", "13472591000141"},
        {1, "Ana.Souza@x", "Ana.Souza@x"},
        {3, "aB-9", "aB-9"},
    };
    for (const Tela& t : kTelas) {
        SCOPED_TRACE(t.memo);
        novoModo(t.banco, [&](Janela& j, db::DataSet& m) {
            if (QWidget* f = QApplication::focusWidget()) f->clearFocus();
            pix(j, m);
            auto* g = j.Controle<ui::DBRadioGroup>(QString::fromLatin1(t.grupo));
            auto* memo = j.Controle<ui::DBMemo>(QString::fromLatin1(t.memo));
            ASSERT_TRUE(g && memo);
            ASSERT_TRUE(g->isEnabled());
            ASSERT_FALSE(memo->isReadOnly());
            for (const auto& c : casos) {
                SCOPED_TRACE(c.digitado);
                escolheTipo(g, c.indice);
                memo->clear();
                digita(memo, QString::fromLatin1(c.digitado));
                EXPECT_EQ(memo->toPlainText(), QString::fromLatin1(c.texto));
            }
            // The longest keys: 77 for an e-mail, 40 for a random key.
            escolheTipo(g, 1);
            memo->clear();
            digita(memo, QString(90, u'a'));
            EXPECT_EQ(memo->toPlainText().size(), 77);
            escolheTipo(g, 3);
            memo->clear();
            digita(memo, QString(50, u'b'));
            EXPECT_EQ(memo->toPlainText().size(), 40);
        });
    }
}

// Changing the kind empties the key on Itaú's screen only.
TEST_F(ModalidadePixTest, OnlyItausKindChangeEmptiesTheKey) {
    for (const Tela& t : kTelas) {
        SCOPED_TRACE(t.memo);
        novoModo(t.banco, [&](Janela& j, db::DataSet& m) {
            auto* g = j.Controle<ui::DBRadioGroup>(QString::fromLatin1(t.grupo));
            ASSERT_NE(g, nullptr);
            pix(j, m);
            m.fieldByName("TIPO_CHAVE").setAsString(QStringLiteral("04"));
            m.fieldByName("CHAVE_PIX").setAsString(QStringLiteral("CHAVE-ANTIGA"));
            escolheTipo(g, 1);
            EXPECT_EQ(m.fieldByName("TIPO_CHAVE").asString(), QStringLiteral("02"));
            EXPECT_EQ(m.fieldByName("CHAVE_PIX").asString(),
                      t.banco == 341 ? QString() : QStringLiteral("CHAVE-ANTIGA"));
        });
    }
}

// Banrisul: a key kind locks the payee's account and its search; bank data opens them.
TEST_F(ModalidadePixTest, BanrisulBankDataKindOpensThePayeeAccount) {
    novoModo(41, [&](Janela& j, db::DataSet& m) {
        m.fieldByName("MODALIDADE_PAGAMENTO").setAsString(QStringLiteral("45"));
        j.ControlaAbasPorBanco();
        auto* g = j.Controle<ui::DBRadioGroup>(QStringLiteral("rgTipoChavePixBanrisul"));
        auto* conta = j.Controle<ui::DBEdit>(QStringLiteral("dbeContaBanrisul"));
        QWidget* busca = j.Controle(QStringLiteral("psqBancoBanrisul1"));
        ASSERT_TRUE(g && conta && busca);
        ASSERT_TRUE(g->isEnabled());
        for (const auto& [indice, aberta] : {std::pair{4, true}, {1, false}, {4, true}, {2, false}}) {
            escolheTipo(g, indice);
            EXPECT_EQ(conta->isReadOnly(), !aberta) << indice;
            EXPECT_EQ(busca->isEnabled(), aberta) << indice;
        }
        m.fieldByName("CHAVE_PIX").setAsString(QStringLiteral("13472591000141"));
        escolheTipo(g, 2);
        EXPECT_TRUE(salvaArtefato(j, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade_banrisul_pix.png")));
    });
}

// "Atualizar Fornecedor": the account or the key of the mode into supplier
// 13101's registry row, by paying bank and modality.
TEST_F(ModalidadePixTest, SupplierUpdateCopiesAccountOrKey) {
    const QString pergunta = QStringLiteral(
        "Confirma a atualização dos dados referente \n a banco, agência e conta-corrente no cadastro do fornecedor?");
    const QString falha = QStringLiteral("Não foi possível atualizar os dados no cad. do forncedor!");
    auto registro = [&] {
        db::Query q(QStringLiteral("Data_Base"));
        q.open(
            QStringLiteral("SELECT CODIGO_BANCO, CODIGO_AGENCIA, DIGITO_AGENCIA, CONTA_CORRENTE_FORNECEDOR, "
                           "DIGITO_CONTA_CORRENTE, TIPO_CHAVE, CHAVE_PIX FROM ZELTA_MAT.FORNECEDOR "
                           "WHERE CODIGO_FORNECEDOR = 13101"));
        QStringList l;
        for (int i = 0; i < q.fieldCount(); ++i) l << q.fields().at(i)->asString();
        return l.join(u'|');
    };
    const QString inicial = QStringLiteral("1|3411|7|28455|0||");
    ASSERT_EQ(registro(), inicial);
    const struct {
        int banco;
        const char *modo, *resposta, *mensagem, *depois;
    } casos[] = {
        // Itaú PIX "47": the kind and key, no message after.
        {341, "MODALIDADE_PAGAMENTO=47 TIPO_CHAVE=02 CHAVE_PIX=financeiro@boavista.agr.br", "sim", nullptr,
         "1|3411|7|28455|0|02|FINANCEIRO@BOAVISTA.AGR.BR"},
        // Banco do Brasil has no PIX screen: "45" copies the account.
        {1,
         "MODALIDADE_PAGAMENTO=45 CODIGO_BANCO_FORNECEDOR=748 CODIGO_AGENCIA_FORNECEDOR=2207 "
         "DIGITO_AGENCIA_FORNECEDOR=X CONTA_CORRENTE_FORNECEDOR=930571 DIGITO_CONTA_FORNECEDOR=6",
         "sim", "Dados atualizados!", "748|2207|X|930571|6||"},
        // No: nothing changes.
        {1,
         "MODALIDADE_PAGAMENTO=01 CODIGO_BANCO_FORNECEDOR=237 CODIGO_AGENCIA_FORNECEDOR=412 "
         "CONTA_CORRENTE_FORNECEDOR=77120",
         "nao", nullptr, "1|3411|7|28455|0||"},
        // An empty account or key never blanks the registry.
        {356, "MODALIDADE_PAGAMENTO=01", "sim", "falha", "1|3411|7|28455|0||"},
        {237, "MODALIDADE_PAGAMENTO=47", "sim", "falha", "1|3411|7|28455|0||"},
        // A key that fails its check: the check's message, then the failure.
        {637, "MODALIDADE_PAGAMENTO=45 TIPO_CHAVE=03 CHAVE_PIX=134725910001", "sim", "cpf", "1|3411|7|28455|0||"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modo);
        db.exec(
            QStringLiteral("UPDATE ZELTA_MAT.FORNECEDOR SET CODIGO_BANCO = 1, CODIGO_AGENCIA = '3411', "
                           "DIGITO_AGENCIA = '7', CONTA_CORRENTE_FORNECEDOR = '28455', DIGITO_CONTA_CORRENTE = "
                           "'0', TIPO_CHAVE = NULL, CHAVE_PIX = NULL WHERE CODIGO_FORNECEDOR = 13101"));
        const std::string esperado = c.depois;
        novoModo(c.banco, [&](Janela& j, db::DataSet& m) {
            for (const char* col : {"CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
                                    "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR", "TIPO_CHAVE", "CHAVE_PIX"})
                m.fieldByName(col).clear();
            preenche(m, c.modo);
            dialogs.expect(pergunta, QString::fromLatin1(c.resposta) == QLatin1String("sim") ? ui::mrYes : ui::mrNo)
                .type(ui::mtInformation);
            const QString msg = c.mensagem ? QString::fromUtf8(c.mensagem) : QString();
            if (msg == QLatin1String("cpf")) dialogs.expect(QString::fromUtf8(kTamanhoCpf)).type(ui::mtError);
            if (msg == QLatin1String("cpf") || msg == QLatin1String("falha"))
                dialogs.expect(falha).type(ui::mtWarning);
            else if (!msg.isEmpty())
                dialogs.expect(msg).type(ui::mtWarning);
            click(j, QStringLiteral("B_AtualizaCadForn"));
        });
        EXPECT_EQ(registro(), QString::fromStdString(esperado));
    }
}

} // namespace
} // namespace zelta::test
