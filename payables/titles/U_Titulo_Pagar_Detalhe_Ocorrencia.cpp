#include "payables/titles/U_Titulo_Pagar_Detalhe_Ocorrencia.h"

#include "frame/C_PesquisaGlobal.h"
#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/Exception.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ToolBar.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace zelta {

namespace {

constexpr int kTamanhoObservacao = 1024;

bool EmEdicao(const db::DataSet& d) { return d.state() == db::State::Edit || d.state() == db::State::Insert; }

} // namespace

QString TextoSemPermissaoOcorrencia(const QString& descricao) {
    return QStringLiteral(
               "Operação não permitida! Usuário: \"%1\", não tem permissão na oocorrencia a pagar: "
               "\"%2\".  Por favor, verifique!")
        .arg(UsuarioAtual(), descricao);
}

TF_Titulo_Pagar_Detalhe_Ocorrencia::TF_Titulo_Pagar_Detalhe_Ocorrencia(TF_Titulo_Pagar_Detalhe* titulo,
                                                                       db::DataSource* ocorrencias)
    : TF_DetailGrid2(titulo), titulo_(titulo) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Ocorrencia"));
    setCaption(QStringLiteral("Detalhes Ocorrências"));
    auto* f = new QFormLayout;
    ZozazoDBDateTimeEdit1 =
        LigaCampo(new ui::DBDateEdit(QStringLiteral("ZozazoDBDateTimeEdit1"), this), ocorrencias, "DATA");
    ZozazoDBDateTimeEdit1->setEnabled(false);
    f->addRow(QStringLiteral("Data"), ZozazoDBDateTimeEdit1);
    DBEdit1 = LigaCampo(new ui::DBEdit(QStringLiteral("DBEdit1"), this), ocorrencias, "ID_OCORRENCIA_PAGAR");
    DBEdit1->setMaximumWidth(90);
    b_ocorrencia = new ui::SpeedButton(QStringLiteral("b_ocorrencia"), QStringLiteral("..."), this,
                                       QStringLiteral("Pesquisa as ocorrências (F3)"));
    DBText3 = LigaCampo(new ui::DBText(QStringLiteral("DBText3"), this), ocorrencias, "DESCRICAO_OCORRENCIA");
    auto* linha = new QHBoxLayout;
    linha->addWidget(DBEdit1);
    linha->addWidget(b_ocorrencia);
    linha->addWidget(DBText3, 1);
    f->addRow(QStringLiteral("Ocorrência"), linha);
    ZozazoMaskEdit1 = new QLineEdit(this);
    ZozazoMaskEdit1->setObjectName(QStringLiteral("ZozazoMaskEdit1"));
    f->addRow(QStringLiteral("Complemento"), ZozazoMaskEdit1);
    DBMemo1 = LigaCampo(new ui::DBMemo(QStringLiteral("DBMemo1"), this), ocorrencias, "OBSERVACAO");
    connect(DBMemo1, &QPlainTextEdit::textChanged, DBMemo1, [m = DBMemo1] {
        const QString texto = m->toPlainText();
        if (texto.size() > kTamanhoObservacao) m->setPlainText(texto.left(kTamanhoObservacao));
    });
    f->addRow(QStringLiteral("Observação"), DBMemo1);
    ClientLayout()->addLayout(f);
    connect(ZozazoMaskEdit1, &QLineEdit::textChanged, this, [this] { CopiaComplemento(); });
    ui::bindExit(DBEdit1, this, &TF_Titulo_Pagar_Detalhe_Ocorrencia::DBEdit1Exit);
    ui::bindClick(b_ocorrencia, this, &TF_Titulo_Pagar_Detalhe_Ocorrencia::b_ocorrenciaClick);
    ui::ControlEvents::of(DBEdit1)->onKeyDown = [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F3 || !b_ocorrencia->isEnabled()) return;
        key = 0;
        ui::performClick(b_ocorrencia);
    };
    resize(560, 330);
    fireCreate();
}

// The complement as the clerk typed it; a date keeps only its digits.
void TF_Titulo_Pagar_Detalhe_Ocorrencia::CopiaComplemento() {
    if (carregando_ || !MainTable || !EmEdicao(*MainTable)) return;
    QString texto = ZozazoMaskEdit1->text();
    if (!ZozazoMaskEdit1->inputMask().isEmpty()) texto.remove(u'/');
    MainTable->fieldByName("COMPLEMENTO").setAsString(texto.trimmed());
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::FormShow(QObject* sender) {
    FirstTabField = DBEdit1;
    TF_DetailGrid2::FormShow(sender);
    // The date is the server's day and not the clerk's to change.
    if (MainTable && MainTable->state() == db::State::Insert)
        MainTable->fieldByName("DATA").setAsDateTime(QDateTime(DataHoraServidor().date(), QTime()));
    ZozazoDBDateTimeEdit1->setEnabled(false);
    carregando_ = true;
    ZozazoMaskEdit1->setInputMask(QString());
    ZozazoMaskEdit1->clear();
    carregando_ = false;
    formatado_.clear();
    if (DBEdit1->isEnabled() && DBEdit1->isVisible()) FocaControle(DBEdit1);
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::B_NovoClick(QObject* sender) {
    if (DBEdit1->isEnabled() && DBEdit1->isVisible()) FocaControle(DBEdit1);
    TF_DetailGrid2::B_NovoClick(sender);
    formatado_.clear();
    carregando_ = true;
    ZozazoMaskEdit1->setInputMask(QString());
    ZozazoMaskEdit1->clear();
    carregando_ = false;
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::Novo() {
    if (MainTable) MainTable->append();
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::DBEdit1Exit() {
    if (!MainTable || !EmEdicao(*MainTable)) return;
    db::DataSet& d = *MainTable;
    db::Query q(DataBaseName(), QStringLiteral("Q_OcorrenciaPagar"));
    q.open(QStringLiteral("SELECT DESCRICAO, COMPLEMENTO, TIPO_COMPLEMENTO, CAMPO_MODIFICACAO, "
                          "ZELTA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(ID_OCORRENCIA_PAGAR) PERMISSAO_USUARIO "
                          "  FROM ZELTA_FIN.OCORRENCIA_PAGAR WHERE ID_OCORRENCIA_PAGAR = :CODIGO"),
           {{QStringLiteral("CODIGO"), d.fieldByName("ID_OCORRENCIA_PAGAR").value()}});
    const QVariant codigo = d.fieldByName("ID_OCORRENCIA_PAGAR").value();
    if (!q.isEmpty()) {
        if (q.fieldByName("PERMISSAO_USUARIO").asInteger() == 0) {
            ui::Dialogs::messageDlg(TextoSemPermissaoOcorrencia(q.fieldByName("DESCRICAO").asString()), ui::mtError,
                                    ui::mbOK);
            FocaControle(DBEdit1);
            zelta::abort();
        }
    }
    if (!q.isEmpty() && !(formatado_.isValid() && formatado_ == codigo)) {
        formatado_ = codigo;
        // 1.
        carregando_ = true;
        ZozazoMaskEdit1->setInputMask(QString());
        carregando_ = false;
        db::Field& complemento = d.fieldByName("COMPLEMENTO");
        const auto fixa = [&](const QString& texto, bool editavel) {
            carregando_ = true;
            ZozazoMaskEdit1->setText(texto);
            carregando_ = false;
            complemento.setAsString(texto);
            ZozazoMaskEdit1->setEnabled(editavel);
            ui::applyLook(ZozazoMaskEdit1, editavel ? ui::Look::Editable : ui::Look::Disabled);
        };
        if (q.fieldByName("COMPLEMENTO").asInteger() == 1) {
            // 2.
            ZozazoMaskEdit1->setEnabled(true);
            ui::applyLook(ZozazoMaskEdit1, ui::Look::Editable);
            const QString tipo = q.fieldByName("TIPO_COMPLEMENTO").asString();
            if (tipo == QLatin1String("D")) {
                // The date mask 99/99/0000 (Qt swaps the optional and required signs).
                ZozazoMaskEdit1->setInputMask(QStringLiteral("00/00/9999;_"));
            } else if (tipo == QLatin1String("C")) {
                const QString campo = q.fieldByName("CAMPO_MODIFICACAO").asString();
                db::DataSet& t = *titulo_->MainTable;
                if (campo == QLatin1String("U"))
                    fixa(t.fieldByName("NUMERO_TITULO").asString(), true);
                else if (campo == QLatin1String("R"))
                    fixa(t.findField(QStringLiteral("NUMERO_TITULO_BANCO"))
                             ? t.fieldByName("NUMERO_TITULO_BANCO").asString()
                             : QString(),
                         true);
                else if (campo == QLatin1String("G"))
                    fixa(QStringLiteral("."), false);
            } else if (tipo == QLatin1String("V")) {
                fixa(QStringLiteral("."), false);
            }
        } else {
            // 3.
            fixa(QStringLiteral("."), false);
        }
    }
    // 4.
    d.fieldByName("DESCRICAO_OCORRENCIA").setValue(q.isEmpty() ? QVariant() : q.fieldByName("DESCRICAO").value());
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::b_ocorrenciaClick() {
    FocaControle(DBEdit1);
    if (!F_PesquisaGlobal) F_PesquisaGlobal = new TF_PesquisaGlobal(nullptr);
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    p.Query.close();
    p.Query.sql().setText(
        QStringLiteral("SELECT descricao \"Descrição\",\n"
                       "       id_ocorrencia_pagar \"Código\"\n"
                       "  FROM ZELTA_FIN.OCORRENCIA_PAGAR\n"
                       " WHERE upper(descricao) like :wordsearch\n"
                       "   AND zelta_fin.pkg_ocorrencia_pagar.permissao_usuario(id_ocorrencia_pagar) = 1"));
    p.ResultField = 2;
    p.WordSearch = true;
    const QVariant v = p.Open();
    if (v.isNull() || !MainTable) return;
    if (!EmEdicao(*MainTable)) MainTable->edit();
    MainTable->fieldByName("ID_OCORRENCIA_PAGAR").setValue(v);
    DBEdit1Exit();
}

// --- Observation viewer ---------------------------------------------------------------

TF_Titulo_Pagar_Ocorrencia::TF_Titulo_Pagar_Ocorrencia(QWidget* owner) : TFilter(owner) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_Ocorrencia"));
    setCaption(QStringLiteral("Observação"));
    B_OK->setText(QStringLiteral("&Sair"));
    B_Cancela->setVisible(false);
    mObservacao = new QPlainTextEdit(this);
    mObservacao->setObjectName(QStringLiteral("mObservacao"));
    mObservacao->setReadOnly(true);
    mObservacao->clear();
    ClientLayout()->addWidget(mObservacao);
    resize(480, 300);
    fireCreate();
}

} // namespace zelta
