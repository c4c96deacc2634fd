// The divergence workflow of an earlier incoming note: a company that writes
// divergences off by approval asks for it with a justification, and until an
// approver answers the note is locked against editing. The toolbar buttons and
// the window's popup items that close, write off, reopen the divergences and
// print the protocol are made here.
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"

#include "frame/PintaCampo.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "incoming/detail/U_Consulta_Divergencia.h"
#include "legacy-incoming/U_Nota_Entrada.h"
#include "platform/core/Exception.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"

#include <QPlainTextEdit>
#include <QScopeGuard>

namespace zelta {

namespace {

void validaNota(const QVariant& nota) {
    db::Query q(DataBaseName());
    q.sql().setText(QStringLiteral("BEGIN\n ZELTA_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA(:SEQUENCIAL_NOTA);\nEND;"));
    q.paramByName(QStringLiteral("SEQUENCIAL_NOTA")).setValue(nota);
    q.execSql();
}

bool temDivergencia(const QVariant& nota, const char* tipo) {
    return db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA_DIVERGENCIA "
                                            "WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND TIPO = :TIPO"),
                             {{QStringLiteral("NOTA"), nota}, {QStringLiteral("TIPO"), QString::fromLatin1(tipo)}}, 0)
               .toInt() > 0;
}

// Header edits the unlock leaves as the other rules set them, and those it
// keeps read-only whatever the workflow says.
const char* const kEditsIntocados[] = {"DBEdit5", "DBEdit28", "DBEdit6", "DBEdit31", "DBEdtCNPJPessoa", "DBEdit1",
                                       "DBEdit26"};
const char* const kEditsTravados[] = {"DBEdit4", "DBEdit25", "DBEdit30", "DBEdit32", "DBEdit2", "DBEdit3"};

bool nomeEm(const QString& nome, const auto& lista) {
    for (const char* n : lista)
        if (nome == QLatin1String(n)) return true;
    return false;
}

} // namespace

void TF_Nota_Entrada_Detalhe::MontaWorkflow() {
    b_reabrir = AdicionaBotao(QStringLiteral("b_reabrir"), QStringLiteral("Rea&brir Divergências"));
    b_reabrir->setEnabled(false);
    b_reabrir->setVisible(false);
    ui::bindClick(b_reabrir, this, &TF_Nota_Entrada_Detalhe::b_reabrirClick);
    btnProtocolo = AdicionaBotao(QStringLiteral("btnProtocolo"), QStringLiteral("Protocolo"),
                                 QStringLiteral("Imprime Protocolo de Pagamento"));
    btnProtocolo->setEnabled(false);
    ui::bindClick(btnProtocolo, this, &TF_Nota_Entrada_Detalhe::btnProtocoloClick);

    // The window's popup, after its New, Save and Exit: each item clicks its toolbar button.
    PopupMenu1->addSeparator();
    const struct {
        ui::MenuItem* TF_Nota_Entrada_Detalhe::*item;
        const char* nome;
        const char* titulo;
        ui::SpeedButton* TF_Nota_Entrada_Detalhe::*botao;
    } itens[] = {{&TF_Nota_Entrada_Detalhe::FecharNota1, "FecharNota1", "Fechar Nota", &TF_Nota_Entrada_Detalhe::b_conferir_nota},
                 {&TF_Nota_Entrada_Detalhe::BaixarDivergncias1, "BaixarDivergncias1", "Baixar Divergências",
                  &TF_Nota_Entrada_Detalhe::b_baixar},
                 {&TF_Nota_Entrada_Detalhe::ReabrirDivergncias1, "ReabrirDivergncias1", "Reabrir Divergências",
                  &TF_Nota_Entrada_Detalhe::b_reabrir},
                 {&TF_Nota_Entrada_Detalhe::Protocolo1, "Protocolo1", "Protocolo", &TF_Nota_Entrada_Detalhe::btnProtocolo}};
    for (const auto& i : itens) {
        ui::MenuItem* item = PopupMenu1->addItem(QString::fromLatin1(i.nome), QString::fromUtf8(i.titulo));
        item->setEnabled(false);
        this->*i.item = item;
        ui::SpeedButton* TF_Nota_Entrada_Detalhe::*botao = i.botao;
        connect(item, &QAction::triggered, this, [this, botao] { ui::performClick(this->*botao); });
    }

    qryWorkflow.sql().setText(QStringLiteral(
        "SELECT /*PRG #1754*/ W.DATA, W.USUARIO, DECODE(W.SITUACAO, 'R', 'Reprovado', 'A', 'Aprovado', 'V', "
        "'Vistado', 'Pendente') SITUACAO, W.JUSTIFICATIVA FROM ZELTA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW W "
        "WHERE W.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA "
        "ORDER BY W.DATA DESC, W.ID_APROVACAO_DIVERG_WORKFLOW DESC"));
    Q_Divergencias.sql().setText(
        QStringLiteral("SELECT /*PRG #1754*/ D.* FROM ZELTA_MAT.NOTA_ENTRADA_DIVERGENCIA D "
                       "WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND D.TIPO_DIVERGENCIA = 'RF'"));
    Q_Divergencias.beforeOpen = [this](db::DataSet&) { Q_DivergenciasBeforeOpen(); };
}

void TF_Nota_Entrada_Detalhe::Q_DivergenciasBeforeOpen() {
    Q_Divergencias.paramByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).setValue(campo("SEQUENCIAL_NOTA_ENTRADA").value());
}

int TF_Nota_Entrada_Detalhe::FormaBaixarDivergencia() const {
    return db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ NVL(FORMA_BAIXAR_DIVERGENCIA, 0) FROM "
                                            "ZELTA_MAT.NOTA_ENTRADA_PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                             {{QStringLiteral("CODIGO_EMPRESA"), campo("CODIGO_EMPRESA").value()}}, 0)
        .toInt();
}

void TF_Nota_Entrada_Detalhe::verificaAdvertencia() {
    const QVariant nota = campo("SEQUENCIAL_NOTA_ENTRADA").value();
    validaNota(nota);
    if (temDivergencia(nota, "O")) {
        ui::Dialogs::messageDlg(QStringLiteral("Para baixar divergências pelo workflow é necessário resolver todas as "
                                               "divergências do tipo \"Obrigatório!\""),
                                ui::mtInformation, ui::mbOK);
        zelta::abort();
    }
    if (!temDivergencia(nota, "A")) return;
    auto* dialogo = new TF_Consulta_Divergencia_Baixar(this);
    const auto libera = qScopeGuard([dialogo] { dialogo->free(); });
    if (dialogo->showModal() != ui::mrOk) return;
    db::Query& n = Cabecalho();
    if (n.state() == db::State::Browse) n.edit();
    campo("JUSTIFICATIVA_BAIXA_DIVERGEN").setAsString(dialogo->Justificativa());
    // The request and the note's justification are stored together, or neither.
    db::Database& base = n.database();
    db::Transaction transacao(base);
    db::Query pedido(DataBaseName());
    pedido.sql().setText(QStringLiteral(
        "INSERT /*PRG #1754*/ INTO ZELTA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW (ID_APROVACAO_DIVERG_WORKFLOW, "
        "SEQUENCIAL_NOTA_ENTRADA, DATA, USUARIO, SITUACAO) VALUES (:ID, :SEQUENCIAL_NOTA_ENTRADA, :DATA, :USUARIO, 'P')"));
    pedido.paramByName(QStringLiteral("ID")).setValue(ProximoValorSequence(QStringLiteral("zelta_mat.sq_aprovacao_diverg_workflow")));
    pedido.paramByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).setValue(nota);
    pedido.paramByName(QStringLiteral("DATA")).setAsDateTime(DataHoraServidor());
    pedido.paramByName(QStringLiteral("USUARIO")).setAsString(UsuarioAtual());
    pedido.execSql();
    TF_DetailGrid2::Grava();
    transacao.commit();
    n.edit();
}

void TF_Nota_Entrada_Detalhe::verificaWorkflow() {
    if (!b_reabrir) return;
    if (FormaBaixarDivergencia() == 0) {
        b_reabrir->setEnabled(false);
        b_reabrir->setVisible(false);
        ReabrirDivergncias1->setEnabled(false);
        Panel14->setVisible(true);
        pnlWorkflow->setVisible(false);
        return;
    }
    b_reabrir->setVisible(true);
    Panel14->setVisible(false);
    pnlWorkflow->setVisible(true);
    qryWorkflow.close();
    qryWorkflow.open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), campo("SEQUENCIAL_NOTA_ENTRADA").value()}});
    if (b_conferir_nota->text() != QLatin1String("&Fechar Nota")) {
        b_reabrir->setEnabled(false);
        return;
    }
    const QString situacao = qryWorkflow.isEmpty() ? QString() : qryWorkflow.fieldByName("SITUACAO").asString().trimmed();
    if (situacao == QLatin1String("Reprovado") || situacao == QLatin1String("Pendente") ||
        situacao == QLatin1String("Vistado"))
        TravaPeloWorkflow();
    else if (situacao.isEmpty())
        LiberaPeloWorkflow();
    ExibeChaveAcesso();
}

void TF_Nota_Entrada_Detalhe::TravaPeloWorkflow() {
    FecharNota1->setEnabled(false);
    BaixarDivergncias1->setEnabled(false);
    ReabrirDivergncias1->setEnabled(true);
    for (QWidget* w : findChildren<QWidget*>()) {
        if (w->window() != this) continue; // the dialogs this window owns keep their own state
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QPlainTextEdit*>(w)) {
            w->setEnabled(false);
            PintaCampo(w, false);
        } else if (qobject_cast<ui::DBRadioGroup*>(w)) {
            w->setEnabled(false);
        } else if (auto* b = qobject_cast<ui::SpeedButton*>(w)) {
            const QString nome = b->objectName();
            b->setEnabled(nome == QLatin1String("B_Novo") || nome == QLatin1String("B_Grava") ||
                          nome == QLatin1String("B_Sair") || nome == QLatin1String("b_reabrir"));
        }
    }
}

void TF_Nota_Entrada_Detalhe::LiberaPeloWorkflow() {
    FecharNota1->setEnabled(true);
    BaixarDivergncias1->setEnabled(true);
    ReabrirDivergncias1->setEnabled(false);
    const bool inserindo = Cabecalho().state() == db::State::Insert;
    for (QWidget* w : findChildren<QWidget*>()) {
        if (w->window() != this) continue;
        const QString nome = w->objectName();
        if (auto* d = qobject_cast<ui::DBDateEdit*>(w)) {
            if (d != DBDateEdit1 && d != DBDateEdit2) continue;
            d->setEnabled(inserindo);
            PintaCampo(d, inserindo);
        } else if (qobject_cast<ui::DBEdit*>(w)) {
            const bool parte = w == DBEdtCNPJPessoa || w == DBEdit1;
            if (inserindo && parte) {
                w->setEnabled(true);
                PintaCampo(w, true);
            } else if (nomeEm(nome, kEditsIntocados)) {
                continue;
            } else {
                // A locked key edit keeps the window colour: it is read-only, not disabled by the workflow.
                w->setEnabled(!nomeEm(nome, kEditsTravados));
                PintaCampo(w, true);
            }
        } else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QPlainTextEdit*>(w)) {
            if (qobject_cast<ui::DateEdit*>(w)) continue;
            w->setEnabled(true);
            PintaCampo(w, true);
        } else if (qobject_cast<ui::DBRadioGroup*>(w)) {
            w->setEnabled(true);
        } else if (auto* b = qobject_cast<ui::SpeedButton*>(w)) {
            b->setEnabled(b != b_reabrir);
        }
    }
    const QString s = Situacao();
    if ((s != QLatin1String("D") && s != QLatin1String("V")) || (inserindo && s == QLatin1String("V")))
        b_baixar->setEnabled(false);
}

void TF_Nota_Entrada_Detalhe::b_reabrirClick(QObject*) {
    validaNota(campo("SEQUENCIAL_NOTA_ENTRADA").value());
    verificaWorkflow();
}

} // namespace zelta
