#pragma once
#include "frame/C_DetailGrid2.h"
#include "receivables/U_LeitorCheque.h"

#include <QPointer>

class QLabel;

namespace zelta::ui {
class DBDateEdit;
class DBEdit;
class DBText;
} // namespace zelta::ui

namespace zelta {

class TF_Recebimento_Titulo;

// "Detalhe Recebimento Cheque": one pre-dated cheque of a cheque settlement.
// Bank, agency, account and number are typed, or taken from the cheque's
// 30-digit line read by a serial reader (settings of the workstation) or
// typed into the line field by a keyboard reader. "&Grava" keeps the cheque
// in the settlement (written only by its OK).
class TF_Recebimento_Titulo_Cheque_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo_Cheque_Detalhe(QWidget* owner);
    ~TF_Recebimento_Titulo_Cheque_Detalhe() override;

    bool mostra_valor = false;
    int utiliza_leitor_cheque = 0;
    QString Tipo_Leitor;

    ui::DBEdit *DBEdit1 = nullptr, *DBEdit2 = nullptr, *DBEdit3 = nullptr, *DBEdit5 = nullptr, *DBEdit6 = nullptr,
               *DBEdit7 = nullptr, *DBEdit12 = nullptr, *DBEdit4 = nullptr;
    ui::DBText *DBText_Banco = nullptr, *DBText_Especie = nullptr, *DBText_Empenho = nullptr, *DBText_Cliente = nullptr;
    QLabel *Label_Cliente = nullptr, *Label_Empenho = nullptr, *Leitor = nullptr;
    ui::DBDateEdit *DBDateEdit1 = nullptr, *DBDateEdit2 = nullptr;
    ui::SpeedButton *b_banco = nullptr, *B_Especie = nullptr, *B_CodigoBarra = nullptr, *B_Porta = nullptr;
    TLeitorSerialCheque ComPort;

    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, ui::CloseAction& action) override;
    void Grava() override;
    void B_GravaClick(QObject* sender) override;
    void B_NovoClick(QObject* sender) override;
    void DBEdit1Exit();
    void DBEdit12Exit();
    void b_bancoClick();
    void B_EspecieClick();
    void DBDateEdit1Exit();
    void DBDateEdit2Exit();
    void DBEdit4Exit();
    void B_CodigoBarraClick();
    void B_PortaClick();
    void ConfiguraLeitor();
    // One packet's cheque line; ignored unless this window is the active one.
    void ComDataPacket1Packet(const QString& texto);

private:
    bool Inserindo() const;
    TF_Recebimento_Titulo* form_;
};

extern QPointer<TF_Recebimento_Titulo_Cheque_Detalhe> F_Recebimento_Titulo_Cheque_Detalhe;

} // namespace zelta
