#include "frame/U_RelatorioExportar.h"

#include "frame/C_Print_Form5.h"
#include "platform/core/Exception.h"
#include "platform/ui/Guard.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace zelta {

TF_RelatorioExportar::TF_RelatorioExportar(QWidget* owner)
    : TF_Consult_Form5(owner), F_Print_Form5(std::make_unique<TF_Print_Form5>()) {
    setObjectName(QStringLiteral("F_RelatorioExportar"));
    setCaption(QStringLiteral("Exportar"));
    B_Localiza->setText(QStringLiteral("&Salvar"));
    B_Localiza->setToolTip(QStringLiteral("Salvar"));
    b_detalhe->hide();
    b_imprime->hide();

    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Caminho"), this));
    caminho = new QLineEdit(this);
    caminho->setObjectName(QStringLiteral("caminho"));
    linha->addWidget(caminho);
    b_arquivo = new ui::SpeedButton(QStringLiteral("b_arquivo"), QStringLiteral("..."), this);
    linha->addWidget(b_arquivo);
    ClientLayout()->addLayout(linha);
    auto* formato = new QHBoxLayout;
    formato->addWidget(new QLabel(QStringLiteral("Formato"), this));
    cxComboFormaExportar = new QComboBox(this);
    cxComboFormaExportar->setObjectName(QStringLiteral("cxComboFormaExportar"));
    cxComboFormaExportar->addItems({QStringLiteral("Excel"), QStringLiteral("PDF"), QStringLiteral("CSV")});
    formato->addWidget(cxComboFormaExportar);
    ClientLayout()->addLayout(formato);
    SaveDialog1.defaultExt = QStringLiteral("xlsx");

    ui::bindClick(b_arquivo, this, &TF_RelatorioExportar::b_arquivoClick);
    ui::bindClick(B_Localiza, this, &TF_RelatorioExportar::B_LocalizaClick);
}

TF_RelatorioExportar::~TF_RelatorioExportar() = default;

void TF_RelatorioExportar::FormShow(QObject* sender) {
    TF_Consult_Form5::FormShow(sender);
    cxComboFormaExportar->setCurrentText(QStringLiteral("Excel"));
}

void TF_RelatorioExportar::b_arquivoClick(QObject*) {
    if (SaveDialog1.execute()) caminho->setText(SaveDialog1.fileName);
}

void TF_RelatorioExportar::B_LocalizaClick(QObject* sender) {
    TF_Consult_Form5::B_LocalizaClick(sender);
    const QString arquivo = caminho->text();
    if (arquivo.trimmed().isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"),
                                ui::mtInformation, ui::mbOK);
        caminho->setFocus();
        return;
    }
    const QString forma = cxComboFormaExportar->currentText();
    if (forma == QLatin1String("PDF")) {
        if (!ppRelatorio) throw Exception(QStringLiteral("Não há relatório para exportar."));
        F_Print_Form5->exportar_pdf(*ppRelatorio, arquivo + QStringLiteral(".pdf"));
        return;
    }
    if (!Q_Registro) throw Exception(QStringLiteral("Não há consulta para exportar."));
    if (forma == QLatin1String("Excel")) F_Print_Form5->exportar_excel2(*Q_Registro, arquivo);
    else if (forma == QLatin1String("CSV")) F_Print_Form5->exportar_csv(*Q_Registro, arquivo);
}

} // namespace zelta
