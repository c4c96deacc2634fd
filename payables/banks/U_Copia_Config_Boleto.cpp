// The copy of a barcode layout type to another bank.
#include "payables/banks/U_Copia_Config_Boleto.h"

#include "frame/C_PesquisaGlobal.h"
#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "platform/core/Exception.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>

namespace zelta {

namespace {

// Copies a barcode layout type and its field lines to another bank, chosen by code or by a name
// search. The caller sets idTipoCodBarOrigem before showing the dialog, and the clerk supplies
// only the destination. Picking a bank in the search runs the same path as leaving the code edit,
// which shows the bank's name. OK looks the code up again and then runs CopiaTipo, where one
// PL/SQL block does the whole copy inside a transaction. A failure is shown as a message.
const QString kAdvertencia = QStringLiteral(".:: Advertência ::.");

// The origin type and every field of it, to the destination bank; the copy is
// not the destination's default.
const char* const kCopiaTipo = R"(DECLARE
  V_ID_TIPO_CODBAR NUMBER;
BEGIN
  FOR T IN (SELECT DESCRICAO FROM ZELTA_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = :ID_TIPO_CODBAR_ORIGEM) LOOP
    SELECT ZELTA_FIN.SQ_TIPO_CODBAR.NEXTVAL INTO V_ID_TIPO_CODBAR FROM DUAL;
    INSERT INTO ZELTA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO)
    VALUES (V_ID_TIPO_CODBAR, :CODIGO_BANCO_DESTINO, T.DESCRICAO);
    FOR C IN (SELECT ORDEM, DESCRICAO, NOME_CAMPO, POSICAO, TAMANHO, TIPO
                FROM ZELTA_FIN.CONFIG_BOLETO
               WHERE ID_TIPO_CODBAR = :ID_TIPO_CODBAR_ORIGEM) LOOP
      INSERT INTO ZELTA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, CODIGO_BANCO, ORDEM, DESCRICAO,
                                           NOME_CAMPO, POSICAO, TAMANHO, TIPO)
      VALUES (ZELTA_FIN.SQ_CONFIG_BOLETO.NEXTVAL, V_ID_TIPO_CODBAR, :CODIGO_BANCO_DESTINO, C.ORDEM, C.DESCRICAO,
              C.NOME_CAMPO, C.POSICAO, C.TAMANHO, C.TIPO);
    END LOOP;
  END LOOP;
END;)";

// Bold navy label, parented to the panel and created empty; its text is filled in later.
QLabel* RotuloDestaque(const QString& nome, QWidget* pai) {
    auto* l = new QLabel(pai);
    l->setObjectName(nome);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    ui::setFontColor(l, ui::colors::clNavy);
    return l;
}

} // namespace

TF_Copia_Config_Boleto::TF_Copia_Config_Boleto(QWidget* owner) : TFilter(owner) {
    setObjectName(QStringLiteral("F_Copia_Config_Boleto"));
    setCaption(QStringLiteral("Copiar Configuração do Boleto de um Banco para Outro"));
    resize(520, 200);
    auto* painel = new QWidget(this);
    auto* f = new QFormLayout(painel);
    lblBancoOrigem = RotuloDestaque(QStringLiteral("lblBancoOrigem"), painel);
    f->addRow(QStringLiteral("Banco Origem"), lblBancoOrigem);
    lblTipoCodBarOrigem = RotuloDestaque(QStringLiteral("lblTipoCodBarOrigem"), painel);
    f->addRow(QStringLiteral("Tipo CodBar"), lblTipoCodBarOrigem);
    edtBanco = new QLineEdit(painel);
    edtBanco->setObjectName(QStringLiteral("edtBanco"));
    edtBanco->setMaximumWidth(80);
    // Codes run from 0 to 9999, though edtBancoExit treats 0 as no bank.
    edtBanco->setValidator(new QIntValidator(0, 9999, edtBanco));
    b_banco = BotaoPesquisa("b_banco", painel);
    lblBancoDestino = RotuloDestaque(QStringLiteral("lblBancoDestino"), painel);
    auto* linha = new QWidget(painel);
    auto* l = new QHBoxLayout(linha);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(edtBanco);
    l->addWidget(b_banco);
    l->addWidget(lblBancoDestino, 1);
    f->addRow(QStringLiteral("Banco Destino"), linha);
    ClientLayout()->addWidget(painel, 1);
    ui::bindClick(b_banco, this, &TF_Copia_Config_Boleto::b_bancoClick);
    ui::bindExit(edtBanco, this, &TF_Copia_Config_Boleto::edtBancoExit);
    ui::ControlEvents::of(edtBanco)->onKeyDown = [this](int& key, Qt::KeyboardModifiers s) { edtBancoKeyDown(key, s); };
    fireCreate();
}

// Searches banks by name and puts the chosen code in the edit.
void TF_Copia_Config_Boleto::b_bancoClick() {
    if (!F_PesquisaGlobal) return;
    F_PesquisaGlobal->Query.close();
    F_PesquisaGlobal->Query.sql().setText(
        QStringLiteral("SELECT /*PRG #3564*/ NOME \"Nome\", CODIGO_BANCO \"Código\"\n"
                       "  FROM ZELTA_FIN.BANCO\n"
                       " WHERE UPPER(NOME) LIKE :WordSearch\n"
                       " ORDER BY NOME"));
    // The second column, the code, is what comes back; the name only helps the clerk choose.
    F_PesquisaGlobal->ResultField = 2;
    // The query has a :WordSearch parameter, so this search runs by word, unlike the column search
    // of the field-line editor.
    F_PesquisaGlobal->WordSearch = true;
    const QVariant codigo = F_PesquisaGlobal->Open();
    if (codigo.isNull()) return;
    edtBanco->setText(codigo.toString());
    // Setting the text from code does not leave the edit, so the exit handler is called directly
    // to refresh the destination name.
    edtBancoExit();
}

// Shows the name of the typed bank. It is only a hint: an unknown code is not refused here but in
// B_OKClick.
void TF_Copia_Config_Boleto::edtBancoExit() {
    const int codigo = edtBanco->text().toInt();
    // An empty edit converts to 0, so it takes the same branch as a typed 0 and clears the name
    // without a query.
    if (codigo == 0) {
        lblBancoDestino->clear();
        return;
    }
    lblBancoDestino->setText(
        db::Query::scalar(QStringLiteral("SELECT NOME FROM ZELTA_FIN.BANCO WHERE CODIGO_BANCO = :C"),
                          {{QStringLiteral("C"), codigo}})
            .toString());
}

void TF_Copia_Config_Boleto::edtBancoKeyDown(int& key, Qt::KeyboardModifiers) {
    if (key != Qt::Key_F3) return;
    key = 0;
    ui::performClick(b_banco);
}

void TF_Copia_Config_Boleto::CopiaTipo(const QVariant& idTipoOrigem, const QVariant& destino) {
    db::Query q(DataBaseName());
    // Opened on the query's own database, so that the block below runs inside it. An exception
    // from execSql skips the commit and goes on to the caller.
    db::Transaction t(q.database());
    q.sql().setText(QString::fromUtf8(kCopiaTipo));
    // The block names this parameter twice, for the type and for its field lines; it is set once
    // by name. An id with no row makes the outer loop run zero times, and nothing is copied.
    q.paramByName(QStringLiteral("ID_TIPO_CODBAR_ORIGEM")).setValue(idTipoOrigem);
    q.paramByName(QStringLiteral("CODIGO_BANCO_DESTINO")).setValue(destino);
    q.execSql();
    t.commit();
}

void TF_Copia_Config_Boleto::B_OKClick(QObject* sender) {
    const QString digitado = edtBanco->text();
    // The blank test comes first because a blank text would convert to 0 and be looked up as bank
    // 0. The count falls back to 0, which reads as not found.
    const bool existe =
        !digitado.trimmed().isEmpty() &&
        db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.BANCO WHERE CODIGO_BANCO = :C"),
                          {{QStringLiteral("C"), digitado.toInt()}}, 0)
                .toInt() > 0;
    if (!existe) {
        // Shows the text as typed, not the converted number, so the clerk sees exactly what was
        // refused.
        ui::Dialogs::messageBox(
            QStringLiteral("Banco Destino informado (%1) não encontrado !\nInforme um Banco válido!").arg(digitado),
            kAdvertencia, ui::MB_OK | ui::MB_ICONWARNING);
    } else {
        // The exception stops here and becomes a message, so the base handler below still runs.
        try {
            CopiaTipo(idTipoCodBarOrigem, digitado.toInt());
        } catch (const Exception& e) {
            ui::Dialogs::messageBox(QStringLiteral("Problemas ao Copiar Tipo. Processo Cancelado!\n\n") + TraduzMensagemErro(e.message()),
                                    kAdvertencia, ui::MB_OK | ui::MB_ICONWARNING);
        }
    }
    // Reached after a copy, a failed copy and an unknown bank alike.
    TFilter::B_OKClick(sender);
}

} // namespace zelta
