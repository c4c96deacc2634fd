#include "layouts/certificates/TF_CertificadoInspecaoAvulsa.h"

#include "frame/LibraryFrame.h"
#include "frame/U_ZELTA.h"
#include "layouts/ChamadaLayout.h"
#include "platform/db/Database.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FieldRows.h"
#include "platform/ui/NumberText.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace zelta::layouts {

TF_CertificadoInspecaoAvulsa* F_CertificadoInspecaoAvulsa = nullptr;

namespace {

// The typed items, each product as its certified parts when it has them.
const char* const kItens = R"SQL(SELECT DECODE(C.DESCRICAO, NULL, NVL(P.DESCRICAO_CERTIFICADO, P.DESCRICAO), C.DESCRICAO) DESCRICAO,
       DECODE(NVL(C.PERCENTUAL, 0), 0, T.PESO, (T.PESO * C.PERCENTUAL) / 100) PESO,
       DECODE(NVL(C.QUANTIDADE, 0), 0, T.VOLUME, T.VOLUME * C.QUANTIDADE) VOLUME,
       T.NATUREZA NATUREZA
  FROM ZELTA_VEN.TEMP_CERTIFICADO_AVULSA T, ZELTA_VEN.PRODUTO P, ZELTA_VEN.COMPOSICAO_CERTIFICADO C
 WHERE P.SEQUENCIAL_PRODUTO = T.SEQUENCIAL_PRODUTO
   AND T.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO(+)
 ORDER BY T.ID_TEMP_CERTIFICADO_AVULSA, C.ID_COMPOSICAO_CERTIFICADO)SQL";

} // namespace

TF_CertificadoInspecaoAvulsa::TF_CertificadoInspecaoAvulsa(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("F_CertificadoInspecaoAvulsa"));
    setCaption(QStringLiteral("Certificado Inspeção Avulsa"));
    resize(860, 640);
    RDprint1.TamanhoQteLinhas = 44;
    RDprint1.TamanhoQteColunas = 136;
    RDprint1.TamanhoQteLPP = print::Seis;
    RDprint1.FonteTamanhoPadrao = print::S17cpp;
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QFormLayout;
    combo_empresas = new QComboBox(this);
    topo->addRow(QStringLiteral("Empresa"), combo_empresas);
    raiz->addLayout(topo);
    DBGrid1 = new QListWidget(this);
    raiz->addWidget(new QLabel(QStringLiteral("Itens do certificado"), this));
    raiz->addWidget(DBGrid1);
    auto* campos = new QFormLayout;
    const ui::FieldRow linhas[] = {
        {.name = "Edit8", .label = "Nota Fiscal Nº", .kind = ui::ControlKind::LineEdit, .into = Edit8},
        {.name = "Edit9", .label = "Série", .kind = ui::ControlKind::LineEdit, .into = Edit9},
        {.name = "Edit10", .label = "Graus", .kind = ui::ControlKind::LineEdit, .into = Edit10},
        {.name = "Edit11", .label = "Graus (unidade)", .kind = ui::ControlKind::LineEdit, .into = Edit11},
        {.name = "Edit12", .label = "Ponto de Embarque:", .kind = ui::ControlKind::LineEdit, .into = Edit12},
        {.name = "Edit13", .label = "Remetente:", .kind = ui::ControlKind::LineEdit, .into = Edit13},
        {.name = "Edit2", .label = "Consignatário:", .kind = ui::ControlKind::LineEdit, .into = Edit2},
        {.name = "Edit14", .label = "Estabelecimento de Origem:", .kind = ui::ControlKind::LineEdit, .into = Edit14},
        {.name = "Edit15", .label = "Embarcador:", .kind = ui::ControlKind::LineEdit, .into = Edit15},
        {.name = "Edit3", .label = "Meio de Transporte:", .kind = ui::ControlKind::LineEdit, .into = Edit3},
        {.name = "Edit4", .label = "Destino:", .kind = ui::ControlKind::LineEdit, .into = Edit4},
        {.name = "Edit5", .label = "Hora de Lacração do veículo:", .kind = ui::ControlKind::LineEdit, .into = Edit5},
        {.name = "Edit6", .label = "Nº do Lacre:", .kind = ui::ControlKind::LineEdit, .into = Edit6},
        {.name = "Edit7", .label = "Quantidade de via(s):", .kind = ui::ControlKind::LineEdit, .into = Edit7},
    };
    ui::fillForm(campos, linhas, nullptr, this);
    raiz->addLayout(campos);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setMaximumHeight(70);
    raiz->addWidget(new QLabel(QStringLiteral("Observação"), this));
    raiz->addWidget(Memo1);
    auto* botoes = new QHBoxLayout;
    B_Certificado = new QPushButton(QStringLiteral("Certificado"), this);
    B_Guia = new QPushButton(QStringLiteral("Guia de Trânsito"), this);
    B_Fechar = new QPushButton(QStringLiteral("Fechar"), this);
    botoes->addStretch();
    botoes->addWidget(B_Certificado);
    botoes->addWidget(B_Guia);
    botoes->addWidget(B_Fechar);
    raiz->addLayout(botoes);
    const auto protegido = [this](bool guia) {
        return [this, guia] {
            try {
                imprime(guia, true);
            } catch (...) {
                if (Application) Application->handleException(this, std::current_exception());
            }
        };
    };
    connect(B_Certificado, &QPushButton::clicked, this, protegido(false));
    connect(B_Guia, &QPushButton::clicked, this, protegido(true));
    connect(B_Fechar, &QPushButton::clicked, this, &QWidget::close);
    if (db::Database::find(QStringLiteral("Data_Base"))) {
        db::Query empresas(QStringLiteral("Data_Base"));
        empresas.open(QStringLiteral("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM ZELTA_FIS.EMPRESA ORDER BY CODIGO_EMPRESA"));
        for (empresas.first(); !empresas.eof(); empresas.next())
            combo_empresas->addItem(QStringLiteral("%1 - %2").arg(empresas.fieldByName("CODIGO_EMPRESA").asString(),
                                                                  empresas.fieldByName("RAZAO_SOCIAL").asString()),
                                    empresas.fieldByName("CODIGO_EMPRESA").value());
        // The session's company, as the clerk opened the session on it.
        const int atual = combo_empresas->findData(EmpresaAtual());
        if (atual >= 0) combo_empresas->setCurrentIndex(atual);
        abre();
    }
    connect(combo_empresas, &QComboBox::currentIndexChanged, this, [this](int) { abre(); });
}

void TF_CertificadoInspecaoAvulsa::abre() {
    Q_Empresa.close();
    Q_Empresa.open(QStringLiteral("SELECT NVL(E.CIDADE, E.MUNICIPIO) || ' - ' || E.UF DESCRICAO_CIDADE "
                                  "  FROM ZELTA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :EMPRESA"),
                   {{QStringLiteral("EMPRESA"), combo_empresas->currentData()}});
    Q_Certificado_Avulsa.close();
    Q_Certificado_Avulsa.open(QString::fromUtf8(kItens));
    DBGrid1->clear();
    for (Q_Certificado_Avulsa.first(); !Q_Certificado_Avulsa.eof(); Q_Certificado_Avulsa.next())
        DBGrid1->addItem(QStringLiteral("%1   %2 kg   %3 %4")
                             .arg(Q_Certificado_Avulsa.fieldByName("DESCRICAO").asString(),
                                  ui::valueText(ui::ValueKind::Weight, Q_Certificado_Avulsa.fieldByName("PESO").asDecimal()),
                                  Q_Certificado_Avulsa.fieldByName("VOLUME").asString(),
                                  Q_Certificado_Avulsa.fieldByName("NATUREZA").asString()));
    Q_Certificado_Avulsa.first();
    // The list shows whole lines, all of them up to eight, and scrolls beyond:
    // no line is cut at its foot.
    DBGrid1->ensurePolished();
    const int linha = DBGrid1->count() > 0 ? DBGrid1->sizeHintForRow(0) : DBGrid1->fontMetrics().height() + 2;
    DBGrid1->setFixedHeight(2 * DBGrid1->frameWidth() + linha * std::clamp(int(DBGrid1->count()), 4, 8));
}

void TF_CertificadoInspecaoAvulsa::imprime(bool guia, bool visualizar,
                                           void (*escolhido)(TF_CertificadoInspecaoAvulsa**)) {
    const QString nome = guia ? QStringLiteral("ex_impressao_guia_transito_avulso_graniva")
                              : QStringLiteral("ex_impressao_certificado_sanitario_avulso_graniva");
    using Layout = void (*)(TF_CertificadoInspecaoAvulsa**);
    Layout layout = escolhido;
    try {
        if (!layout) layout = reinterpret_cast<Layout>(EnderecoLayout(nome));
    } catch (const ErroCarregandoDll&) {
        ui::Dialogs::messageDlg(guia ? QStringLiteral("Não foi possível executar a impressão da(s) guia(s) de transito!")
                                     : QStringLiteral("Não foi possível executar a impressão do(s) certificado(s) sanitário!"),
                                ui::mtError, ui::mbOK);
        return;
    }
    Q_Certificado_Avulsa.first();
    RDprint1.OpcoesPreview.Preview = visualizar;
    RDprint1.Titulo = caption();
    F_CertificadoInspecaoAvulsa = this;
    TF_CertificadoInspecaoAvulsa* forma = this;
    RDprint1.Abrir();
    try {
        layout(&forma);
    } catch (...) {
        RDprint1.Descartar();
        throw;
    }
    RDprint1.Fechar();
}

void ExecutaCertificadoInspecaoAvulsa(bool modal) {
    GaranteConexaoBiblioteca();
    F_CertificadoInspecaoAvulsa = Application->createForm<TF_CertificadoInspecaoAvulsa>();
    ShowLibraryForm(F_CertificadoInspecaoAvulsa, modal);
}

} // namespace zelta::layouts
