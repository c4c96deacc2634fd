#pragma once
#include "edoc/U_eDoc_NFCe.h"

#include <QDialog>
#include <QPointer>
#include <memory>

class QPushButton;
class QTableWidget;

namespace zelta::ui {
class LogPane;
}

// A point of sale's coupon desk: its coupons of the day with their
// situation, the tape (log) of the operations, and the operations a
// point-of-sale program calls on the manager window for a coupon.
namespace zelta {

class TF_CuponsPDV : public QDialog {
    Q_OBJECT
public:
    // The coupons of PDV `pdv` of company `empresa`, read from the library's database.
    TF_CuponsPDV(int empresa, double pdv, QWidget* parent = nullptr);
    ~TF_CuponsPDV() override;

    void atualizarCupons();
    // The coupon of the current row; 0 when none.
    double cupomSelecionado() const;
    bool selecionarCupom(double idCupom);

    void enviarCFeClick();
    void reenviarCFeClick();
    void cancelarCFeClick();
    void enviarNFCeClick();
    void resolverNFCeClick();
    void cancelarNFCeClick();
    void imprimirNFCeClick();
    // CF-e buttons for a SAT coupon (model 59), NF-e/NFC-e ones for the others.
    void atualizarBotoes();

    QTableWidget* gridCupons = nullptr;
    ui::LogPane* mmFita = nullptr;
    QPushButton *B_EnviarCFe = nullptr, *B_ReenviarCFe = nullptr, *B_CancelarCFe = nullptr,
                *B_EnviarNFCe = nullptr, *B_ResolverNFCe = nullptr, *B_CancelarNFCe = nullptr,
                *B_ImprimirNFCe = nullptr, *B_Fechar = nullptr;

private:
    void executa(const std::function<void()>& acao);
    QString chaveSelecionada() const;
    bool pedeMotivo(QString& motivo);

    int empresa_;
    double pdv_;
    QPointer<TF_eDoc> janela_;
    // The coupon operations: the local window's own, or this desk's over
    // a manager-service window.
    std::unique_ptr<TEDocNFCe> proprio_;
    TEDocNFCe* nfce_ = nullptr;
};

// Opens the desk modally.
void ExecutaCuponsPDV(int empresa, double pdv);

} // namespace zelta
