// The divergence workflow of an incoming note: direct write-off or approval,
// the form locked while a write-off waits for approval, the write-off sent
// for approval with its justification, and the divergences reopened.
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

#include "frame/U_ZELTA.h"
#include "incoming/detail/CamposDetalhe.h"
#include "incoming/detail/U_Consulta_Divergencia.h"
#include "incoming/list/U_Nota_Entrada_Novo.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FieldRows.h"
#include "platform/ui/ToolBar.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>

namespace zelta {

namespace {

QString S(const char* texto) { return QString::fromUtf8(texto); }

void validaNota(const QVariant& nota, const QString& banco) {
    db::Query q(banco);
    q.sql().setText(S("BEGIN ZELTA_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA(:SEQUENCIAL_NOTA); END;"));
    q.paramByName(S("SEQUENCIAL_NOTA")).setValue(nota);
    q.execSql();
}

} // namespace

void TF_Nota_Entrada_Detalhe_Novo::CriaWorkflowConferencia() {
    CriaSubAbasConferencia();
    qryWorkflow = std::make_unique<db::Query>(DataBaseName(), S("qryWorkflow"));
    qryWorkflow->sql().setText(S("SELECT /*PRG #1754*/ DATA, USUARIO, DECODE(SITUACAO, 'R', 'Reprovado', 'A', 'Aprovado', "
                                 "'V', 'Vistado', 'Pendente') SITUACAO, JUSTIFICATIVA "
                                 "FROM ZELTA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA "
                                 "ORDER BY DATA DESC, ID_APROVACAO_DIVERG_WORKFLOW DESC"));
    DS_Workflow = std::make_unique<db::DataSource>(S("DS_Workflow"), qryWorkflow.get());
    gbWorkflow = new QGroupBox(S("Workflow"), TabSheetConferencia);
    gbWorkflow->setObjectName(S("gbWorkflow"));
    auto* l = new QVBoxLayout(gbWorkflow);
    grd_Workflow = new ui::DataGrid(S("grd_Workflow"), gbWorkflow);
    grd_Workflow->setReadOnly(true);
    grd_Workflow->setDataSource(DS_Workflow.get());
    static const ui::ColumnSpec colunas[] = {
        {nullptr, "DATA", "Data", 120},
        {nullptr, "USUARIO", "Usuário", 120},
        {nullptr, "SITUACAO", "Situação", 100},
        {nullptr, "JUSTIFICATIVA", "Justificativa", 400},
    };
    grd_Workflow->addColumns(colunas, S("grd_Workflow"));
    grd_Workflow->setMaximumHeight(110);
    l->addWidget(grd_Workflow);
    // The workflow and the write-off stand beside the divergence pages, so
    // that the page is no taller than the window's screen allows.
    auto* lado = new QVBoxLayout();
    lado->addWidget(gbWorkflow);
    if (auto* conferencia = qobject_cast<QBoxLayout*>(TabSheetConferencia->layout())) {
        const int posicao = conferencia->indexOf(pgcConferencia);
        auto* linha = new QHBoxLayout();
        if (posicao >= 0) {
            conferencia->removeWidget(pgcConferencia);
            linha->addWidget(pgcConferencia, 3);
        }
        linha->addLayout(lado, 2);
        conferencia->insertLayout(posicao >= 0 ? posicao : conferencia->count(), linha, 1);
    }
    gbWorkflow->hide();

    // Direct write-off: when, by whom and why the warnings were written off.
    db::DataSource* fonte = &lista_->DS_Nota_Entrada;
    gbBaixaDivergencia = new QGroupBox(S("Baixa das Divergências"), TabSheetConferencia);
    gbBaixaDivergencia->setObjectName(S("gbBaixaDivergencia"));
    auto* b = new QGridLayout(gbBaixaDivergencia);
    b->addWidget(new QLabel(S("Data"), gbBaixaDivergencia), 0, 0);
    b->addWidget(
        ui::makeField(
            {.name = "lblDataBaixaDivergencia", .field = "DATA_BAIXA_DIVERGENCIA", .kind = ui::ControlKind::Text},
            fonte, gbBaixaDivergencia),
        0, 1);
    b->addWidget(new QLabel(S("Usuário"), gbBaixaDivergencia), 0, 2);
    b->addWidget(
        ui::makeField(
            {.name = "lblUsuarioBaixaDivergencia", .field = "USUARIO_BAIXA_DIVERGENCIA", .kind = ui::ControlKind::Text},
            fonte, gbBaixaDivergencia),
        0, 3);
    b->addWidget(new QLabel(S("Justificativa"), gbBaixaDivergencia), 1, 0);
    b->addWidget(ui::makeField({.name = "lblJustificativaBaixaDivergencia",
                                .field = "JUSTIFICATIVA_BAIXA_DIVERGEN",
                                .kind = ui::ControlKind::Text},
                               fonte, gbBaixaDivergencia),
                 1, 1, 1, 3);
    b->setColumnStretch(3, 1);
    lado->addWidget(gbBaixaDivergencia);
    lado->addStretch(1);
}

QString TF_Nota_Entrada_Detalhe_Novo::SituacaoWorkflow() const {
    // The newest row decides: an approval after a refusal unlocks, a new request after an approval locks.
    return db::Query::scalar(S("SELECT /*PRG #1754*/ DECODE(SITUACAO, 'R', 'Reprovado', 'A', 'Aprovado', 'V', 'Vistado', "
                               "'Pendente') FROM ZELTA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW "
                               "WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA "
                               "ORDER BY DATA DESC, ID_APROVACAO_DIVERG_WORKFLOW DESC"),
                             {{S("SEQUENCIAL_NOTA_ENTRADA"), nota().fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()}},
                             QVariant(), DataBaseName())
        .toString();
}

void TF_Nota_Entrada_Detalhe_Novo::verificaWorkflow() {
    db::Query& n = nota();
    const int forma = db::Query::scalar(S("SELECT /*PRG #1754*/ NVL(FORMA_BAIXAR_DIVERGENCIA, 0) FROM "
                                          "ZELTA_MAT.NOTA_ENTRADA_PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                                        {{S("CODIGO_EMPRESA"), n.fieldByName("CODIGO_EMPRESA").value()}}, 0, DataBaseName())
                            .toInt();
    if (forma == 0) {
        b_reabrir->setEnabled(false);
        b_reabrir->setVisible(false);
        ReabrirDivergencias1->setEnabled(false);
        gbBaixaDivergencia->show();
        gbWorkflow->hide();
        return;
    }
    b_reabrir->setVisible(true);
    gbBaixaDivergencia->hide();
    gbWorkflow->show();
    qryWorkflow->close();
    qryWorkflow->open({{S("SEQUENCIAL_NOTA_ENTRADA"), n.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()}});
    if (b_conferir_nota->text() != QLatin1String("&Fechar Nota")) {
        b_reabrir->setEnabled(false);
        return;
    }
    // A cancelled, denied, closed or analysed note keeps the locks its situation gave it.
    const QString situacaoNota = situacao();
    if (situacaoNota == u"C" || situacaoNota == u"R" || situacaoNota == u"F" || situacaoNota == u"O") return;
    const QString estado = SituacaoWorkflow();
    if (estado == u"Aprovado") return;
    const bool trava = estado == u"Pendente" || estado == u"Vistado";
    FecharNota1->setEnabled(!trava);
    BaixarDivergencias1->setEnabled(!trava);
    ReabrirDivergencias1->setEnabled(trava);
    // The document's identity and what follows from it are never reopened here.
    const QList<QWidget*> mantidos = {DBEdit5, DBEdit28, DBEdit6, DBEdit31, DBEdtCNPJPessoa, DBEdit1, DBEdit26};
    const QList<QWidget*> fechados = {DBEdit4, DBEdit25, DBEdit30, DBEdit32, DBEdit2, DBEdit3};
    const bool inserindo = n.state() == db::State::Insert;
    for (QWidget* w : findChildren<QWidget*>()) {
        const bool edicao = qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                            qobject_cast<ui::DBRadioGroup*>(w);
        if (!edicao || qobject_cast<QLineEdit*>(w->parentWidget())) continue;
        if (trava) {
            w->setEnabled(false);
            PintaCampo(w, false);
            continue;
        }
        if (w == DBDateEdit1 || w == dbDataEmissao) {
            w->setEnabled(inserindo);
            PintaCampo(w, inserindo);
        } else if (fechados.contains(w)) {
            w->setEnabled(false);
        } else if (mantidos.contains(w)) {
            if (inserindo && (w == DBEdit1 || w == DBEdtCNPJPessoa)) w->setEnabled(true);
        } else if (!qobject_cast<ui::DateEdit*>(w)) {
            w->setEnabled(true);
            PintaCampo(w, true);
        }
    }
    for (ui::SpeedButton* b : findChildren<ui::SpeedButton*>()) {
        if (b == B_Novo || b == B_Grava || b == B_Sair) {
            if (trava) b->setEnabled(true);
            continue;
        }
        b->setEnabled(trava ? b == b_reabrir : b != b_reabrir);
    }
    if (!trava) {
        const QString s = situacao();
        b_baixar->setEnabled(s == u"D" || (s == u"V" && !inserindo));
        ExibeChaveAcesso();
    }
}

void TF_Nota_Entrada_Detalhe_Novo::verificaAdvertencia() {
    db::Query& n = nota();
    const QVariant chave = n.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
    validaNota(chave, DataBaseName());
    const auto conta = [&](const char* tipo) {
        return db::Query::scalar(S("SELECT /*PRG #1754*/ COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA_DIVERGENCIA "
                                   "WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA AND TIPO = :TIPO"),
                                 {{S("SEQUENCIAL_NOTA"), chave}, {S("TIPO"), S(tipo)}}, 0, DataBaseName())
            .toInt();
    };
    if (conta("O") > 0) {
        ui::Dialogs::messageDlg(S("Para baixar divergências pelo workflow é necessário resolver todas as divergências do tipo "
                                  "\"Obrigatório!\""),
                                ui::mtInformation, ui::mbOK);
        zelta::abort();
    }
    if (conta("A") == 0) return;
    auto* dialogo = new TF_Consulta_Divergencia_Baixar(this);
    const auto libera = qScopeGuard([dialogo] { dialogo->free(); });
    if (dialogo->showModal() != ui::mrOk) return;
    // The justification and the approval request are one write.
    db::Transaction transacao(*db::Database::find(DataBaseName()));
    if (!detalhe_entrada::editando(n)) n.edit();
    n.fieldByName("JUSTIFICATIVA_BAIXA_DIVERGEN").setAsString(dialogo->Justificativa());
    detalhe_entrada::executa(S("INSERT /*PRG #1754*/ INTO ZELTA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW (ID_APROVACAO_DIVERG_WORKFLOW, "
                               "SEQUENCIAL_NOTA_ENTRADA, DATA, USUARIO, SITUACAO) VALUES "
                               "(ZELTA_MAT.SQ_APROVACAO_DIVERG_WORKFLOW.NEXTVAL, :N, :DATA, :USUARIO, 'P')"),
                             {{S("N"), chave}, {S("DATA"), DataHoraServidor()}, {S("USUARIO"), UsuarioAtual()}});
    Grava();
    transacao.commit();
    n.edit();
}

void TF_Nota_Entrada_Detalhe_Novo::b_reabrirClick(QObject*) {
    if (!b_reabrir->isEnabled()) return;
    validaNota(nota().fieldByName("SEQUENCIAL_NOTA_ENTRADA").value(), DataBaseName());
    verificaWorkflow();
}

} // namespace zelta
