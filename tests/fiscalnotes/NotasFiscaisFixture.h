#pragma once
#include "edoc/U_ControleTipoDocumento.h"
#include "fiscalnotes/U_JanelasNotasFiscais.h"
#include "fiscalnotes/U_NotasFiscaisDetalhe.h"
#include "fiscalnotes/U_NotasFiscais.h"
#include "tests/support/DemoRows.h"
#include "tests/support/LibraryTest.h"
#include "platform/core/Decimal.h"
#include "platform/db/DataSet.h"
#include "tests/uisupport/Clerk.h"

#include <functional>

#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(QStringLiteral(" | ")).toStdString() << ']'; }

namespace zelta::test {

// notex loaded (with its fourth search dialog) and bound to a fresh database,
// every dialog and modal form scripted; the registrations of the manager and
// of the browser's windows are emptied for the test and put back afterwards.
class NotasFiscaisTest : public LibraryTest {
protected:
    NotasFiscaisTest();
    // On the first clerk's session of a shared database file (see ArquivoCompartilhado).
    explicit NotasFiscaisTest(std::unique_ptr<db::oracompat::EmbeddedConnection> sessao);
    void SetUp() override;
    void TearDown() override;

    // Company 10's demo notes, loads and NF-e (files 01, 04 and 12).
    void carregaNotasDemo();
    // Opens the browser as Ex_F_NotasFiscais does without the modal flag.
    TF_NotasFiscais& abreNavegador();
    // Chooses a company, ticks the given boxes and presses Localiza.
    void localiza(TF_NotasFiscais& janela, int empresa, const QStringList& caixas);
    // NOTA_SAIDA of every listed row, in list order.
    QStringList notasListadas(TF_NotasFiscais& janela);
    // Opens note `nota` of company 10 (every situation listed) from the browser,
    // lets `posiciona` put the detail form on an item, presses that list's
    // `botao` and runs the clerk's work on the item form that opens.
    template <class Janela>
    void modificaItem(int nota, const std::function<void(TF_NotasFiscaisDetalhe&)>& posiciona, const char* botao,
                      const std::function<void(Janela&)>& acao) {
        if (!F_NotasFiscais) abreNavegador();
        localiza(*F_NotasFiscais, 10,
                 {QStringLiteral("CkbEmEmissao"), QStringLiteral("CkbEmitidas"), QStringLiteral("CkbCanceladas"),
                  QStringLiteral("CkbDenegadas")});
        TF_NotasFiscais& j = *F_NotasFiscais;
        ASSERT_TRUE(j.MainTable.locate(QStringLiteral("NOTA_SAIDA"), nota)) << nota;
        runner.expectForm<TF_NotasFiscaisDetalhe>([this, posiciona, botao, acao](TF_NotasFiscaisDetalhe& f) {
            posiciona(f);
            runner.expectForm<Janela>([acao](Janela& w) { acao(w); });
            EXPECT_TRUE(click(f, QString::fromLatin1(botao)));
            click(f, QStringLiteral("B_Sair"));
        });
        ASSERT_TRUE(click(j, QStringLiteral("B_Altera")));
        EXPECT_EQ(runner.pending(), 0);
    }

    // An item form's row helpers: leave without saving, a column as an exact
    // decimal ("NULL" when null), and a column set from decimal text.
    template <class Janela>
    static void saiSemGravar(Janela& w) {
        w.MainTable->cancel();
        click(w, QStringLiteral("B_Sair"));
    }
    template <class Janela>
    static QString valorItem(Janela& w, const char* nome) {
        const db::Field& f = w.MainTable->fieldByName(nome);
        return f.isNull() ? QStringLiteral("NULL") : f.asDecimal().toString();
    }
    template <class Janela>
    static void poeItem(Janela& w, const char* nome, const char* valor) {
        w.MainTable->fieldByName(nome).setAsDecimal(core::Decimal::parse(QString::fromLatin1(valor)));
    }

    // A tax situation's button on an item form, as the clerk uses it: the
    // search (`dialogo`, listing `coluna`) opens and is cancelled, so the
    // item's `campo` keeps its code; then it opens again and `codigo` is
    // chosen. The item's `descricao` must then read the situation's name in
    // `tabela` (the exit ran).
    struct BotaoSituacao {
        const char* botao;
        const char* dialogo; // "F_PesquisaGlobal" (the classic list) or "F_PesquisaGlobal5" (by words)
        const char* coluna;
        const char* codigo;
        const char* campo;
        const char* descricao;
        const char* tabela;
        const char* chave;
    };
    void escolheSituacao(QWidget& janela, db::DataSet& item, const BotaoSituacao& b);
    // An exempt ICMS situation ("041") and an exempt outgoing PIS/COFINS one ("07"), for the searches to list.
    void situacoesIsentas();

private:
    TCriadorGerenciadorEdoc manager_, nativo_;
    CriadorJanela<IDetalheNotaFiscal> detalhe_;
    CriadorJanela<IImplementsCCe> cceManager_, cceComponente_;
    CriadorJanela<IConsultaEventosNFe> eventos_;
};

} // namespace zelta::test
