#pragma once
#include "frame/C_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

namespace zelta::ui {
class DataGrid;
}

namespace zelta {

class TF_Titulo_Pagar_Detalhe;

// "Vencimentos da Nota de Entrada": every payable title generated for one
// incoming invoice, through its due-date list or, for the titles no due date
// names, through the invoice key they carry.
class TF_Titulo_Pagar_Vencimentos_Notas_Entrada : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Vencimentos_Notas_Entrada(QWidget* owner);

    int pb_Sequencial_Nota_Entrada = 0;
    db::Query Q_VencimentosNotaEntrada;
    db::DataSource DS_VencimentosNotaEntrada;
    ui::DataGrid* DBGrid1 = nullptr;

    void FormShow(QObject* sender) override;
};

// "Titulo Pagar Detalhe Anexos Nota Entrada": the attachments of an incoming
// invoice together with those of its payable titles, opened from a private copy.
class TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(TF_Titulo_Pagar_Detalhe* detalhe);

    db::Query Q_NotaEntradaAnexos;
    db::DataSource DS_NotaEntradaAnexos;
    ui::DataGrid* cxGridAnexos = nullptr;

    // Opens the current row's file (the "Arquivo" link).
    void AbreArquivoAnexo();

private:
    TF_Titulo_Pagar_Detalhe* detalhe_;
};

} // namespace zelta
