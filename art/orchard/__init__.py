"""Drawing and export helpers of the Orchard Pop asset generator."""
