#include "receivables/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"

#include "frame/C_PesquisaGlobal.h"
#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "platform/core/Exception.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ToolBar.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>

namespace zelta {

namespace {

constexpr int kTamanhoObservacao = 1024;

void LimitaMemo(ui::DBMemo* memo, int tamanho) {
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, tamanho] {
        const QString texto = memo->toPlainText();
        if (texto.size() > tamanho) memo->setPlainText(texto.left(tamanho));
    });
}

bool EmEdicao(const db::DataSet& d) { return d.state() == db::State::Edit || d.state() == db::State::Insert; }

} // namespace

TF_Titulo_Receber_Novo_Detalhe_Instrucao::TF_Titulo_Receber_Novo_Detalhe_Instrucao(
    TF_Titulo_Receber_Novo_Detalhe* titulo, db::DataSource* instrucoes)
    : TF_DetailGrid2(titulo), titulo_(titulo) {
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Instrucao"));
    setCaption(QStringLiteral("Detalhes Instrução"));
    auto* f = new QFormLayout;
    ZozazoDBDateTimeEdit1 =
        LigaCampo(new ui::DBDateEdit(QStringLiteral("ZozazoDBDateTimeEdit1"), this), instrucoes, "DATA");
    f->addRow(QStringLiteral("Data"), ZozazoDBDateTimeEdit1);
    DBEdit1 = LigaCampo(new ui::DBEdit(QStringLiteral("DBEdit1"), this), instrucoes, "CODIGO_INSTRUCAO_COBRANCA");
    DBEdit1->setMaximumWidth(90);
    b_instrucao = new ui::SpeedButton(QStringLiteral("b_instrucao"), QStringLiteral("..."), this,
                                      QStringLiteral("Pesquisa as instruções de cobrança (F3)"));
    DBText3 = LigaCampo(new ui::DBText(QStringLiteral("DBText3"), this), instrucoes, "DESCRICAO");
    auto* linha = new QHBoxLayout;
    linha->addWidget(DBEdit1);
    linha->addWidget(b_instrucao);
    linha->addWidget(DBText3, 1);
    f->addRow(QStringLiteral("Instrução"), linha);
    DBEdit2 = LigaCampo(new ui::DBEdit(QStringLiteral("DBEdit2"), this), instrucoes, "COMPLEMENTO");
    f->addRow(QStringLiteral("Complemento"), DBEdit2);
    DBMemo1 = LigaCampo(new ui::DBMemo(QStringLiteral("DBMemo1"), this), instrucoes, "OBSERVACAO");
    LimitaMemo(DBMemo1, kTamanhoObservacao);
    f->addRow(QStringLiteral("Observação"), DBMemo1);
    ClientLayout()->addLayout(f);
    ui::bindExit(DBEdit1, this, &TF_Titulo_Receber_Novo_Detalhe_Instrucao::DBEdit1Exit);
    ui::bindClick(b_instrucao, this, &TF_Titulo_Receber_Novo_Detalhe_Instrucao::b_instrucaoClick);
    ui::ControlEvents::of(DBEdit1)->onKeyDown = [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F3 || !b_instrucao->isEnabled()) return;
        key = 0;
        ui::performClick(b_instrucao);
    };
    resize(560, 330);
    fireCreate();
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::FormShow(QObject* sender) {
    // 1.
    FirstTabField = ZozazoDBDateTimeEdit1;
    TF_DetailGrid2::FormShow(sender);
    // 2. An existing instruction changes only its observation.
    const bool nova = MainTable && MainTable->state() == db::State::Insert;
    for (QWidget* w : std::initializer_list<QWidget*>{ZozazoDBDateTimeEdit1, DBEdit1, DBEdit2, DBText3, b_instrucao})
        w->setEnabled(nova);
    // 3. The date of a new title's instruction is the server's day.
    const db::State titulo = titulo_->MainTable ? titulo_->MainTable->state() : db::State::Browse;
    if (titulo == db::State::Insert) {
        if (MainTable && EmEdicao(*MainTable))
            MainTable->fieldByName("DATA").setAsDateTime(QDateTime(DataHoraServidor().date(), QTime()));
        ZozazoDBDateTimeEdit1->setEnabled(false);
    } else if (titulo == db::State::Edit) {
        ZozazoDBDateTimeEdit1->setEnabled(false);
    }
    // 4.
    if (DBEdit1->isEnabled() && DBEdit1->isVisible()) FocaControle(DBEdit1);
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::B_NovoClick(QObject* sender) {
    if (DBEdit1->isEnabled() && DBEdit1->isVisible()) FocaControle(DBEdit1);
    TF_DetailGrid2::B_NovoClick(sender);
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::Novo() {
    if (MainTable) MainTable->append();
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::DBEdit1Exit() {
    if (!MainTable || !EmEdicao(*MainTable)) return;
    db::DataSet& d = *MainTable;
    db::Field& codigo = d.fieldByName("CODIGO_INSTRUCAO_COBRANCA");
    // 1.
    if (codigo.isNull() || codigo.asString().trimmed().isEmpty()) {
        d.fieldByName("COMPLEMENTO").clear();
        return;
    }
    // 2.
    db::Query q(DataBaseName(), QStringLiteral("Q_InstrucaoCobranca"));
    q.open(QStringLiteral(
               "SELECT tipo_complemento, descricao, complemento tem_complemento, "
               "ZELTA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(CODIGO_INSTRUCAO_COBRANCA) PERMISSAO_USUARIO "
               "  FROM Zelta_Fin.Instrucao_Cobranca "
               " WHERE codigo_instrucao_cobranca = :codigo"
               "   AND visivel_titulo_receber    = 1"),
           {{QStringLiteral("codigo"), codigo.value()}});
    // 3.
    if (q.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("A instrução de cobrança informada não é válida."), ui::mtError,
                                ui::mbOK);
        FocaControle(DBEdit1);
        return;
    }
    // 4.
    if (q.fieldByName("PERMISSAO_USUARIO").asInteger() == 0) {
        ui::Dialogs::messageDlg(
            QStringLiteral("Operação não permitida! Usuário: \"%1\", não tem permissão na instrução de "
                           "cobrança: \"%2\".  Por favor, verifique")
                .arg(UsuarioAtual(), q.fieldByName("DESCRICAO").asString()),
            ui::mtInformation, ui::mbOK);
        zelta::abort();
    }
    // 5.-7.
    DBEdit2->setEditMask(QString());
    const QString tipo = q.fieldByName("TIPO_COMPLEMENTO").asString();
    db::Field& complemento = d.fieldByName("COMPLEMENTO");
    if (q.fieldByName("TEM_COMPLEMENTO").asInteger() == 1) {
        DBEdit2->setEnabled(true);
        DBEdit2->setDataReadOnly(false);
        ui::applyLook(DBEdit2, ui::Look::Editable);
        if (tipo == QLatin1String("D")) {
            DBEdit2->setEditMask(QStringLiteral("99/99/0000"));
        } else if (tipo == QLatin1String("V")) {
            complemento.setAsString(QStringLiteral("."));
            DBEdit2->setDataReadOnly(true);
        }
    } else {
        complemento.setAsString(QStringLiteral("."));
        DBEdit2->setEnabled(false);
        ui::applyLook(DBEdit2, ui::Look::Disabled);
    }
    // 8.
    d.fieldByName("DESCRICAO").setValue(q.fieldByName("DESCRICAO").value());
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::b_instrucaoClick() {
    FocaControle(DBEdit1);
    if (!F_PesquisaGlobal) F_PesquisaGlobal = new TF_PesquisaGlobal(nullptr);
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    p.Query.close();
    p.Query.sql().setText(
        QStringLiteral("SELECT descricao \"Descrição\",\n"
                       "       codigo_instrucao_cobranca \"Código\" \n"
                       " FROM ZELTA_FIN.Instrucao_Cobranca \n"
                       "WHERE upper(descricao) like :wordsearch \n"
                       "   AND visivel_titulo_receber = 1 \n"
                       "   AND zelta_fin.pkg_instrucao_cobranca.permissao_usuario(codigo_instrucao_cobranca) = 1"));
    p.ResultField = 2;
    p.WordSearch = true;
    const QVariant v = p.Open();
    if (v.isNull() || !MainTable) return;
    if (!EmEdicao(*MainTable)) MainTable->edit();
    MainTable->fieldByName("CODIGO_INSTRUCAO_COBRANCA").setValue(v);
    DBEdit1Exit();
}

// --- Observation of an instruction -------------------------------------------------------

TF_Titulo_Receber_Novo_Observacao_Instrucao::TF_Titulo_Receber_Novo_Observacao_Instrucao(QWidget* owner,
                                                                                         db::DataSource* instrucoes)
    : TFilter(owner) {
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Observacao_Instrucao"));
    setCaption(QStringLiteral("Observação Instrução"));
    B_OK->setText(QStringLiteral("&Sair"));
    B_Cancela->setVisible(false);
    DBMemo1 = LigaCampo(new ui::DBMemo(QStringLiteral("DBMemo1"), this), instrucoes, "OBSERVACAO");
    ClientLayout()->addWidget(DBMemo1);
    resize(480, 300);
    fireCreate();
}

void TF_Titulo_Receber_Novo_Observacao_Instrucao::FormShow(QObject* sender) {
    TFilter::FormShow(sender);
    // A short observation needs no scroll bar.
    DBMemo1->setVerticalScrollBarPolicy(DBMemo1->toPlainText().size() <= 500 ? Qt::ScrollBarAlwaysOff
                                                                             : Qt::ScrollBarAlwaysOn);
}

} // namespace zelta
